/*
 * Runs the farm economy: UpdateSystem clears the shared earnings, lets UpdateFarm add what each
 * farm makes, then passes the totals to quests, badges, the challenge check and the tutorial
 * triggers. The Refresh methods cache derived figures such as maxPlants and vehicleCapacity on the
 * farm, and both the frame step and AddTestPlants read those caches, so a changed level needs its
 * refresh first. Collaborators must be set before Enable, which loads the configuration and
 * boosters and subscribes to the ancient seeds.
 */
#include "game/model/FarmSystem.h"

#include <algorithm>
#include <cmath>

#include "game/GameController.h"
#include "game/IGameAccount.h"
#include "game/IGameWorld.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/GameStaticModel.h"
#include "game/model/LevelTables.h"
#include "game/notifications/BadgesDispatcher.h"
#include "game/screens/IGameScreens.h"
#include "kernel/di/DiContainer.h"
#include "platform/text/Localization.h"

namespace quorvanta {

namespace {

using eQuestType = LocalQuestModel::eType;

// Paired by position with achievement_farm_plants. UnlockCrossed takes one size for both arrays,
// so a missing name fails to compile.
constexpr std::array<std::string_view, 7> kFarmPlantsBadges{"FARM_PLANTS_1", "FARM_PLANTS_2", "FARM_PLANTS_3",
                                                            "FARM_PLANTS_4", "FARM_PLANTS_5", "FARM_PLANTS_6",
                                                            "FARM_PLANTS_7"};
constexpr std::array<std::string_view, 6> kCashMoneyBadges{"CASH_MONEY_1", "CASH_MONEY_2", "CASH_MONEY_3",
                                                           "CASH_MONEY_4", "CASH_MONEY_5", "CASH_MONEY_6"};

// From the highest threshold down: every threshold the value reaches now and
// did not reach before unlocks its badge; the first one already reached stops.
template <size_t N>
void UnlockCrossed(BadgesDispatcher* badges, const std::array<double, N>& thresholds,
                   const std::array<std::string_view, N>& names, double before, double now) {
    // The thresholds must ascend for the early return to be right. With 30, 50000 and 250000,
    // going from 40 to 60000 skips the last, unlocks 50000 and stops at 30.
    for (size_t i = N; i-- > 0;) {
        if (now < thresholds[i]) continue;
        if (before >= thresholds[i]) return;
        if (badges) badges->UnlockAchievement(names[i]);
    }
}

// Sum over built slots (level 0 or more) of the table's entry for the slot's level.
double SumBuilt(const kernel::List<int>& levels, const std::vector<double>& table) {
    // A negative level marks a slot that is not built. Levels 0, 2 and -1 with a table of 100,
    // 200, 400 give 100 + 400 = 500.
    double sum = 0;
    for (int level : levels)
        if (level >= 0) sum += LevelEntry(table, level);
    return sum;
}

}  // namespace

// The controller and the static data are required; the others may come back null and are checked
// where they are used. Only raw pointers are kept, so the objects must outlive their use here.
void FarmSystem::Inject(kernel::DiContainer& container) {
    c_.gameController = container.Resolve<GameController>().get();
    c_.gameStaticModel = container.Resolve<GameStaticModel>().get();
    c_.serverTime = container.TryResolve<kernel::ITimeProvider>().get();
    c_.screens = container.TryResolve<IGameScreens>().get();
    c_.account = container.TryResolve<IGameAccount>().get();
    c_.preferences = container.TryResolve<IGamePreferences>().get();
    c_.world = container.TryResolve<IGameWorld>().get();
    c_.badges = container.TryResolve<BadgesDispatcher>().get();
}

// A non-null result also means that c_.gameController is set, which callers rely on when they
// dereference it afterwards.
GameModel* FarmSystem::Model() const { return c_.gameController ? c_.gameController->model.get() : nullptr; }

void FarmSystem::Enable() {
    if (!c_.gameStaticModel) return;
    const GameStaticModel& data = *c_.gameStaticModel;
    gameConfig = data.GetGameConfig();
    mainMenu = c_.screens ? c_.screens->GetMainMenu() : nullptr;
    bolt2 = data.GetBooster(eBoosterId::BOLT_2);
    bolt4 = data.GetBooster(eBoosterId::BOLT_4);
    bolt50 = data.GetBooster(eBoosterId::BOLT_50);
    event100 = data.GetBooster(eBoosterId::EVENT_100);
    // Cleared first so that a second Enable does not append the same keys again.
    appReviewKeys_.clear();
    if (gameConfig)
        for (size_t i = 0; i < gameConfig->app_review_total_money.size(); ++i)
            appReviewKeys_.push_back(AppReviewKey(static_cast<int>(i)));
    // The old handle is released before a new one is made, so enabling twice does not keep two
    // subscriptions.
    ancientSeedsSubscription_.reset();
    if (c_.account)
        ancientSeedsSubscription_ = c_.account->SubscribeResource("ancient_seeds", [this](int v) { ancientSeeds = v; });
}

// The configuration and the registered farms stay. With the boosters null, GetTemporaryValueBonus
// skips them until the next Enable.
void FarmSystem::Disable() {
    mainMenu = nullptr;
    bolt2 = bolt4 = bolt50 = event100 = nullptr;
    ancientSeedsSubscription_.reset();
}

void FarmSystem::AddModel(std::shared_ptr<FarmModel> farm) {
    // Refreshed before registration, and before the pointer is moved from.
    RefreshFarm(*farm);
    modelManager.AddModel(std::move(farm));
}

// The direct refreshes use the multipliers already stored; the research loop then updates those
// multipliers and reruns the figures that depend on them. Truck capacity is not among those, so
// its value comes from the direct call.
void FarmSystem::RefreshFarm(FarmModel& farm) {
    RefreshMaxPlants(farm);
    RefreshMaxResistance(farm);
    RefreshResistanceRegeneration(farm);
    RefreshFruitValue(farm);
    RefreshVehicleCapacity(farm);
    RefreshTruckCapacity(farm);
    for (int t = 0; t < ResearchStaticModel::kTypeCount; ++t) RefreshResearch(farm, static_cast<eResearchType>(t));
    int count = 0;
    // A farm with nothing researched counts as tier 1.
    int highest = 1;
    for (const auto& r : farm.researches) {
        count += r.level();
        if (r.level() > 0) highest = std::max(highest, r.tier());
    }
    farm.researchLevelsCount = count;
    farm.researchHighestTier = highest;
}

void FarmSystem::RefreshMaxPlants(FarmModel& farm) {
    farm.maxPlants = SumBuilt(farm.dynamicModel->cropLevels, farm.staticModel->crop_max_plants) *
                     (1 + farm.maxPlantsMultiplier);
}

void FarmSystem::RefreshMaxResistance(FarmModel& farm) {
    farm.maxResistance = static_cast<int>(std::floor(farm.staticModel->max_farmer_resistance + farm.maxResistanceIncrease));
}

// Stamina per second, based on the maximum before research. With 100 over 50 seconds and a
// multiplier of 0.5 it is 2 x 1.5 = 3, so a maximum raised by research takes longer to refill.
void FarmSystem::RefreshResistanceRegeneration(FarmModel& farm) {
    const FarmStaticModel& t = *farm.staticModel;
    farm.resistanceRegen =
        (static_cast<float>(t.max_farmer_resistance) / t.farmer_resistance_regen_time) * (1 + farm.resistanceRegenMultiplier);
}

void FarmSystem::RefreshFruitValue(FarmModel& farm) {
    farm.fruitValue = farm.GetFruitValueMultiplier(farm.dynamicModel->level) * (1 + farm.fruitValueMultiplier);
}

void FarmSystem::RefreshVehicleCapacity(FarmModel& farm) {
    farm.vehicleCapacity = SumBuilt(farm.dynamicModel->vehicleLevels, farm.staticModel->vehicle_max_fruits) *
                           (1 + farm.vehicleCapacityMultiplier);
}

// The result is in boxes per minute; UpdateFarm converts it to products before comparing it with
// the robots.
void FarmSystem::RefreshTruckCapacity(FarmModel& farm) {
    farm.truckCapacity = SumBuilt(farm.dynamicModel->truckLevels, farm.staticModel->truck_max_boxes) *
                         (1 + farm.truckCapacityMultiplier);
}

void FarmSystem::UpdateSystem(float deltaTime) {
    const int now = c_.serverTime ? c_.serverTime->Time() : 0;
    GameModel* model = Model();
    if (!model) return;
    // UpdateFarm adds to these two totals, so they must be zeroed before the loop or they would
    // grow from frame to frame.
    model->moneyEarnings = 0;
    model->baseMoneyEarnings = 0;
    // Taken before the farms pay in, so the badge check can tell which thresholds this step
    // crossed.
    const double before = model->currentMoney;
    for (const auto& farm : modelManager.models) UpdateFarm(*farm, deltaTime, now);

    GameController& game = *c_.gameController;
    // This quest sees the earnings without boosters and tap multiplier.
    game.SetQuestProgress(eQuestType::MONEY_SECOND, model->baseMoneyEarnings);
    game.SetQuestProgress(eQuestType::LIFETIME_MONEY, model->totalMoneyEarned);
    game.SetQuestProgress(eQuestType::CASH_MONEY, model->currentMoney);
    UnlockCrossed(c_.badges, achievement_cash_money, kCashMoneyBadges, before, model->currentMoney);
    CheckChallengeCompletion(*model);
    UpdateTutorialStatus();
}

// Production and sales use the plants present at the start of the step; growth, stamina recovery,
// tap decay and the warnings follow. Rates are per minute and deltaTime is in seconds, hence the
// divisions by 60.
void FarmSystem::UpdateFarm(FarmModel& farm, float deltaTime, int serverTimestamp) {
    GameModel& model = *Model();
    FarmDynamicModel& record = *farm.dynamicModel;
    const FarmStaticModel& t = *farm.staticModel;
    const double p = record.plants;
    // Plants still growing produce nothing: 10.7 plants count as 10.
    const double P = std::floor(p);

    const double produced = (P + P * farm.fruitsMultiplier) * t.fruits_per_plant;
    record.fruitsProduced = produced;
    const double transport = farm.truckCapacity * t.fruit_per_box;
    // The slowest stage decides what is sold. With 30 produced, robots carrying 25 and trucks 40,
    // 25 are sold and the other 5 are not stored.
    const double sold = std::min(produced, std::min(farm.vehicleCapacity, transport));

    double base = sold / 60 * farm.fruitValue;
    // The seed bonus applies per seed: a base of 5 with 10 seeds at 0.1 each becomes 5 + 5 x 10 x
    // 0.1 = 10.
    base = base + base * model.infinitySeeds * GetInfinitySeedsBonus();
    model.baseMoneyEarnings += base;
    const double earn =
        base * std::max(GetTemporaryValueBonus(model, serverTimestamp), 1.0f) * farm.tapValueMultiplier;
    model.moneyEarnings += earn;
    model.AddMoney(earn * deltaTime);
    model.AddProductSold(sold * deltaTime);

    // The limit also pulls plants down when maxPlants has fallen below the current number.
    const double grown = std::min(p + farm.plantsIncreasePerMin * (1 + farm.plantsIncreasePerMinMultiplier) / 60 * deltaTime,
                                  farm.maxPlants);
    record.plants = grown;
    if (grown != p) c_.gameController->SetQuestProgress(eQuestType::FARM_PLANTS, grown);

    farm.lastClickTimeLeft = std::max(farm.lastClickTimeLeft - deltaTime, 0.0f);
    // The timer is clamped at 0 just above, so the exact comparison holds once the wait is over.
    if (farm.lastClickTimeLeft == 0)
        farm.resistance = std::min(farm.resistance + farm.resistanceRegen * deltaTime, static_cast<float>(farm.maxResistance));

    // The multiplier fades only as far as ceiling and then drops straight to 1. With a
    // maxTapValueMult of 1, ceiling is 2, so a value decaying to 1.9 becomes 1. The decay is
    // scaled by ceiling as well.
    const float ceiling = 1 + farm.maxTapValueMult;
    float m = std::max(farm.tapValueMultiplier - t.tap_bonus_decay * ceiling * deltaTime, 1.0f);
    if (m < ceiling) m = 1;
    farm.tapValueMultiplier = m;

    const eWarningMode crop = grown >= farm.maxPlants ? eWarningMode::ENABLED : eWarningMode::DISABLED;
    if (farm.cropWarningMode != crop) farm.cropWarningMode = crop;
    // Reaching a capacity is enough, so a farm with no transport shows the warning even when it
    // produces nothing.
    const eWarningMode vehicle =
        produced >= farm.vehicleCapacity || produced >= transport ? eWarningMode::ENABLED : eWarningMode::DISABLED;
    if (farm.vehicleWarningMode != vehicle) farm.vehicleWarningMode = vehicle;
}

bool FarmSystem::AddTestPlants(FarmModel& farm, double numPlants) {
    GameModel* model = Model();
    if (!model) return false;
    FarmDynamicModel& record = *farm.dynamicModel;
    const FarmStaticModel& t = *farm.staticModel;
    if (record.plants >= farm.maxPlants) return false;
    // Restarted before the stamina check, so a tap refused for tiredness still delays the
    // recovery.
    farm.lastClickTimeLeft = t.resistance_regen_wait;

    const int now = c_.serverTime ? c_.serverTime->Time() : 0;
    // While this booster runs, a tap neither needs nor spends stamina.
    const bool ultra = model->GetBoosterEndTimestamp(eBoosterId::ULTRA_QEV) >= now;
    if (!ultra && farm.resistance < 1) return false;

    const double before = record.plants;
    record.plants = std::min(record.plants + numPlants, farm.maxPlants);
    // A tap costs one point however many plants it adds.
    if (!ultra) farm.resistance -= 1;

    const float ceiling = 1 + farm.maxTapValueMult;
    // A tap first lifts the multiplier to ceiling, then adds its step. With ceiling 2, a step of
    // 0.1, tap_bonus 3 and an increase of 1, a multiplier of 1 becomes 2 + 0.2 = 2.2, and the
    // limit is (3 + 1) x 2 = 8.
    farm.tapValueMultiplier = std::min(std::max(farm.tapValueMultiplier, ceiling) + t.tap_bonus_per_tap * ceiling,
                                       (t.tap_bonus + farm.maxTapValueMultiplierIncrease) * ceiling);

    if (IPlantBarWidget* bar = mainMenu ? mainMenu->GetPlantBarWidget(t.type_index) : nullptr) bar->PlayAddPlantsFx();
    c_.gameController->SetQuestProgress(eQuestType::FARM_PLANTS, record.plants);
    UnlockCrossed(c_.badges, achievement_farm_plants, kFarmPlantsBadges, before, record.plants);
    return true;
}

// A progressValue other than 0 means the challenge is already done, so it is not completed again
// on later frames.
void FarmSystem::CheckChallengeCompletion(GameModel& model) {
    if (!model.currentLocalChallenge || model.currentLocalChallenge->progressValue != 0 || !model.currentChallenge)
        return;
    const std::vector<double>& goals = model.currentChallenge->LocalGoalValues();
    for (size_t k = 0; k < modelManager.models.size(); ++k) {
        // Plant goals sit at the odd positions: the first farm reads goals[1], the second
        // goals[3]. A farm without a goal does not hold the challenge back.
        const size_t goal = 2 * k + 1;
        if (goal < goals.size() && modelManager.models[k]->plants() < goals[goal]) return;
    }
    // Marked and stored under its group before SetNewChallenge is called, while the model still
    // points at the finished challenge.
    model.currentLocalChallenge->progressValue = 1;
    (*model.currentLocalChallenges)[model.currentChallenge->GroupId()] = model.currentLocalChallenge;
    c_.gameController->SetNewChallenge();
    if (mainMenu) mainMenu->RefreshNewQuestButton();
}

bool FarmSystem::isTutorialRunning() const { return c_.account && c_.account->IsTutorialRunning(); }

// Starts at most one tutorial per call, with evolve ahead of prestige, and none while another runs
// or a popup is open.
void FarmSystem::UpdateTutorialStatus() {
    GameModel* model = Model();
    if (!model) return;
    GameController& game = *c_.gameController;
    const bool popupOpen = c_.screens && c_.screens->IsPopupOpen();
    if (!isTutorialRunning() && !popupOpen && !modelManager.models.empty()) {
        const FarmModel& first = *modelManager.models.front();
        const int level = first.dynamicModel->level;
        const bool evolved = level > 0 || (level == 0 && first.fruitLevelDiscovered > 0);
        if (game.evolveTutorial && game.evolveTutorial->CanBeEnabled() && evolved &&
            model->currentMoney >= LevelEntry(first.staticModel->evolve_prices, 1)) {
            game.evolveTutorial->Enable(false);
        } else if (game.prestigeTutorial && game.prestigeTutorial->CanBeEnabled() && gameConfig &&
                   (GetPrestigeEarned() >= gameConfig->tutorial_infinity_seeds || model->infinitySeeds > 0)) {
            game.prestigeTutorial->Enable(false);
        }
    }
    // Checks for a running tutorial again, since one may have been enabled just above.
    UpdateRatePrompt(*model);
}

void FarmSystem::UpdateRatePrompt(GameModel& model) {
    if (isTutorialRunning() || !gameConfig) return;
    const std::vector<double>& thresholds = gameConfig->app_review_total_money;
    const int i = CurrentAppReviewShownIndex();
    if (i < 0 || static_cast<size_t>(i) >= thresholds.size()) return;
    const double amount = thresholds[static_cast<size_t>(i)];
    // Once SetAllReviewsAsShown has set the flags, this check stops the prompt even though the
    // index has not moved.
    if (model.totalMoneyEarned < amount || GetAppReviewShown(i)) return;
    if (IRatePopup* popup = c_.screens ? c_.screens->GetRatePopup() : nullptr) {
        std::string unit;
        std::string number = ExtensionsUtil::ToLongNoDecimalsUnit(amount, unit);
        std::string text =
            platform::LocalizationService::Get().GetFormattedText("UI_RATE_DESC", "UI", unit.empty() ? number : number + " " + unit);
        popup->SetDescriptionText(text);
        // The callback captures this system, so it must not fire after the system is destroyed.
        popup->OnAccept = [this] { SetAllReviewsAsShown(); };
        popup->Show();
    }
    // Recorded even if there was no popup to show. With the index saved, the next call looks at
    // the next threshold.
    SetAppReviewShown(i, true);
    SetCurrentAppReviewShownIndex(i + 1);
}

// The minimum is what one product per second would earn on the last registered farm, seed bonus
// included. A fruit value of 2 with 10 seeds at 0.1 gives 2 + 2 = 4, which is returned when the
// real earnings are lower.
double FarmSystem::GetMoneyEarningsWithMinimum() const {
    GameModel* model = Model();
    if (!model) return 0;
    double m = 0;
    if (!modelManager.models.empty()) {
        const FarmModel& last = *modelManager.models.back();
        m = last.fruitValue + model->infinitySeeds * last.fruitValue * GetInfinitySeedsBonus();
    }
    return std::max(model->baseMoneyEarnings, m);
}

// These strings are the keys of saved flags, so changing the format would lose the flags already
// stored.
std::string FarmSystem::AppReviewKey(int index) {
    return std::string(KEY_APP_REVIEW_SHOWN) + "_" + std::to_string(index);
}

bool FarmSystem::GetAppReviewShown(int index) const {
    if (!c_.preferences) return false;
    if (index >= 0 && static_cast<size_t>(index) < appReviewKeys_.size())
        return c_.preferences->GetBool(appReviewKeys_[static_cast<size_t>(index)], false);
    // An index beyond the prepared keys still works but builds its string on the spot.
    return c_.preferences->GetBool(AppReviewKey(index), false);
}

void FarmSystem::SetAppReviewShown(int index, bool value) {
    if (!c_.preferences) return;
    if (index >= 0 && static_cast<size_t>(index) < appReviewKeys_.size())
        c_.preferences->SetBool(appReviewKeys_[static_cast<size_t>(index)], value);
    else
        c_.preferences->SetBool(AppReviewKey(index), value);
}

int FarmSystem::CurrentAppReviewShownIndex() const {
    // Starts at the first threshold when nothing has been saved.
    return c_.preferences ? c_.preferences->GetInt(KEY_APP_REVIEW_SHOWN_INDEX, 0) : 0;
}

void FarmSystem::SetCurrentAppReviewShownIndex(int value) {
    if (c_.preferences) c_.preferences->SetInt(KEY_APP_REVIEW_SHOWN_INDEX, value);
}

void FarmSystem::SetAllReviewsAsShown() {
    if (!gameConfig) return;
    for (size_t i = 0; i < gameConfig->app_review_total_money.size(); ++i) SetAppReviewShown(static_cast<int>(i), true);
}

}  // namespace quorvanta
