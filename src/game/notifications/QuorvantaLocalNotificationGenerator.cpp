/*
 * Works out how many seconds remain until each event worth a reminder, then dresses each result as
 * a localized notification. GenerateNotifications drives it: ProposeNotifications reads the
 * controller, its model and the farms into key and delay pairs, and CreateNotification adds the
 * texts. Inject has to run first, since without the static model nothing is proposed.
 */
#include "game/notifications/QuorvantaLocalNotificationGenerator.h"

#include <cmath>
#include <limits>

#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "platform/core/Engine.h"
#include "platform/text/Localization.h"

namespace quorvanta {
namespace {

constexpr int kSecondsPerDay = 86400;

// The smallest time over the farms, kept while no farm gave one.
struct Earliest {
    // Infinity loses to any finite offer, so found() needs no separate flag.
    double value = std::numeric_limits<double>::infinity();
    void Offer(double time) { value = std::min(value, time); }
    bool found() const { return std::isfinite(value); }
};

// Time until the stored plants reach a load of `capacity` fruits, when that
// load fits the crops and is still ahead.
void OfferLoad(Earliest& earliest, double capacity, double multiplier, double plants, double max, double rate) {
    // Capacity counts fruits while the farm stores plants, so it is divided by the fruits per
    // plant. With capacity 100, multiplier 4, 10 plants and a rate of 0.5, the load is 25 plants
    // and is due in 30 seconds. The caller guarantees a positive rate.
    const double load = capacity / multiplier;
    if (load <= max && load - plants > 0) earliest.Offer((load - plants) / rate);
}

}  // namespace

void QuorvantaLocalNotificationGenerator::Inject(kernel::DiContainer& container) {
    LocalPushNotificationGenerator::Inject(container);
    // Each of these may be null, and the methods below test for that before using them.
    gameStaticModel = container.TryResolve<GameStaticModel>();
    gameSettings = container.TryResolve<corebase::GameSettings>();
    serverTime = container.TryResolve<kernel::ITimeProvider>();
}

int QuorvantaLocalNotificationGenerator::DailyRewardDelay(int now) {
    // Rounds down to the day's start and adds a day: at 86399 the next day is 86400 and the delay
    // 61; at exactly 86400 it is a full day plus 60. The 64-bit product keeps the last days of the
    // int range from overflowing.
    const long long nextDay = (static_cast<long long>(now) / kSecondsPerDay + 1) * kSecondsPerDay;
    return static_cast<int>(nextDay + 60 - now);
}

GameController* QuorvantaLocalNotificationGenerator::FindController() {
    // A controller set on the field wins. One found by the search is not stored, so the search
    // repeats on each call.
    if (auto* controller = gameController.Get()) return controller;
    auto* engine = platform::Engine::TryCurrent();
    if (!engine) return nullptr;
    auto controllers = engine->FindObjectsOfType<GameController>();
    return controllers.empty() ? nullptr : controllers.front();
}

std::optional<std::vector<QuorvantaLocalNotificationGenerator::Proposal>>
QuorvantaLocalNotificationGenerator::ProposeNotifications() {
    GameController* controller = FindController();
    if (!controller || !gameStaticModel || !gameStaticModel->GetGameConfig() ||
        !controller->model)
        return std::nullopt;
    const int now = serverTime ? serverTime->Time() : 0;
    std::vector<Proposal> proposals{{"DAILY_REWARD", DailyRewardDelay(now)}};
    FarmSystem* farmSystem = controller->collaborators().farmSystem;
    // Still a valid result, unlike the nullopt above: the daily reward is proposed alone.
    if (!farmSystem) return proposals;

    proposals.push_back({"SILOS", static_cast<int>(controller->GetTotalSilosDuration())});
    const int videoLeft = controller->model->finishVideoPowerUpTimestamp - now;
    if (videoLeft >= 1) proposals.push_back({"VIDEO_MULTIPLIER", videoLeft});

    Earliest crops, robots, trucks;
    for (const auto& farm : farmSystem->modelManager.models) {
        // Only whole plants count, so 9.7 stored plants are treated as 9.
        const double plants = std::floor(farm->plants());
        const double max = farm->maxPlants;
        const double rate = farm->GetPlantsIncreasePerSec();
        // Skips farms that are full or not growing, which also keeps the divisions by the rate
        // below valid.
        if (max - plants <= 0 || rate <= 0) continue;
        const double multiplier = farm->GetTotalFruitsMultiplier();
        crops.Offer((max - plants) / rate);
        OfferLoad(robots, farm->vehicleCapacity, multiplier, plants, max, rate);
        OfferLoad(trucks, farm->truckFruitCapacity(), multiplier, plants, max, rate);
    }
    // The found() test must come before the cast, because converting infinity to int is undefined.
    // Fractions of a second are cut off.
    if (crops.found()) proposals.push_back({"FULL_CROPS", static_cast<int>(crops.value)});
    if (robots.found()) proposals.push_back({"FULL_ROBOTS", static_cast<int>(robots.value)});
    if (trucks.found()) proposals.push_back({"FULL_VEHICLES", static_cast<int>(trucks.value)});
    return proposals;
}

kernel::LocalPushNotificationGenerator::Notifications QuorvantaLocalNotificationGenerator::GenerateNotifications() {
    auto proposals = ProposeNotifications();
    if (!proposals) return std::nullopt;
    std::vector<std::optional<kernel::PendingNotification>> notifications;
    for (const auto& p : *proposals) notifications.emplace_back(CreateNotification(p.key, p.delay, p.key));
    return notifications;
}

kernel::PendingNotification QuorvantaLocalNotificationGenerator::CreateNotification(const std::string& key, int delay,
                                                                                    const std::string& trackingType) {
    auto& texts = platform::LocalizationService::Get();
    const std::string title = gameSettings ? gameSettings->APP_NAME : corebase::GameSettings().APP_NAME;
    // The proposal key doubles as the text prefix: SILOS reads SILOS_TITLE and SILOS_TICKER.
    std::string subTitle = texts.GetText(key + "_TITLE", "NATIVE");
    std::string ticker = texts.GetText(key + "_TICKER", "NATIVE");
    return kernel::PendingNotification(title, std::move(subTitle), std::move(ticker), trackingType, -1, delay, false,
                                       "");
}

}  // namespace quorvanta
