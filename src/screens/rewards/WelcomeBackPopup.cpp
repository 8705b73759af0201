/*
 * Shows the earnings of an absence and lets the player multiply them in two steps before they fly
 * to the HUD. The caller sets the old money, the time away and the earnings first, since opening
 * the popup reads them to lock the HUD counter, draw the silos and fill the labels. The two
 * multiplier flags form a small state machine, moving from plain to doubled to six times, and
 * RefreshMultiplierArea draws whichever stage they describe. Money is added to the model as soon
 * as a step succeeds, so the closing flight is only a display. `_flown` tells the closing code
 * whether that flight took place.
 */
#include "screens/rewards/WelcomeBackPopup.h"

#include <algorithm>

#include "game/GameController.h"
#include "game/calls/GameCalls.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/GameStaticModel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "screens/hud/MainMenu.h"
#include "screens/kit/RewardFlow.h"
#include "screens/kit/WidgetToggles.h"
#include "screens/kit/ScreenOpener.h"
#include "services/VideoAdSystem.h"

namespace quorvanta {

namespace {

using widgets::UiText;
using widgets::SetActive;
using widgets::SetText;
}  // namespace

// The silo icons and `tankParticles` are addressed by silo number, so these lists have to follow
// the same order in the scene.
void WelcomeBackPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    widgets::Bind(fields, "moneyEarnedLabel", moneyEarnedLabel);
    widgets::Bind(fields, "multiplyButton", multiplyButton);
    widgets::Bind(fields, "multipliedTitle", multipliedTitle);
    fields.RefList("siloMaxCapacityIcons", siloMaxCapacityIcons);
    fields.RefList("siloCapacityIcons", siloCapacityIcons);
    widgets::Bind(fields, "multiplierWidget", multiplierWidget);
    widgets::Bind(fields, "multiplyAmountText", multiplyAmountText);
    widgets::Bind(fields, "premiumMultiplyCostText", premiumMultiplyCostText);
    widgets::Bind(fields, "multiplyRewardLabel", multiplyRewardLabel);
    widgets::Bind(fields, "premiumMultiplyButton", premiumMultiplyButton);
    fields.RefList("tankParticles", tankParticles);
}

// The controller and the video system are held as plain pointers without ownership and must
// outlive the popup.
void WelcomeBackPopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    _container = &container;
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    _assetProvider = container.TryResolve<presentation::IAssetProvider>();
    if (auto v = container.TryResolve<services::VideoAdSystem>()) _videoAdSystem = v.get();
    if (auto p = container.TryResolve<presentation::MenuProvider>()) _menuProvider = p.get();
    _serverTime = container.TryResolve<kernel::ITimeProvider>();
}

void WelcomeBackPopup::Show() { ScreenOpener::ShowMenu(*this); }

// Gives 0 without a model, so the silos are drawn as unused and continue has nothing to refill.
int WelcomeBackPopup::SiloCount() const {
    const GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    return model ? model->silos.silos : 0;
}

// With 3 silos of 3600 seconds each and 5400 seconds away, silo 0 has used 1.5 and is clamped to a
// fill of 0, silo 1 has used 0.5 and shows 0.5, and silo 2 has used -0.5, which clamps to 0 and
// shows 1. The check on the duration keeps the division from running with zero.
float WelcomeBackPopup::SiloFill(int index, int silos, int secondsAway, float siloDuration) {
    if (index >= silos) return 0;
    if (siloDuration <= 0) return 0;
    const float used = static_cast<float>(secondsAway) / siloDuration - static_cast<float>(index);
    return 1 - std::clamp(used, 0.0f, 1.0f);
}

// The earnings are already in the balance by now, so the HUD is locked and set back to the old
// amount; otherwise the flight would bring money the counter already showed.
void WelcomeBackPopup::OnInAnimationStart() {
    if (MainMenu* hud = RewardFlow::Hud(_menuProvider.Get())) {
        hud->LockMoney();
        hud->SetMoney(_oldMoney);
    }
    // Both stages start again on each show, since the flags of an earlier absence would hide the
    // video offer for this one.
    _firstMultiplierBought = false;
    _secondMultiplierBought = false;
    _videoInFlight = _premiumInFlight = _continuing = _flown = false;
    if (_videoAdSystem) _videoAdSystem->PreloadVideo({});
    RefreshSilos();
    RefreshMultiplierArea();
    // Read after RefreshMultiplierArea, which writes the label. Without a label the same text is
    // built again for the log.
    const std::string shown = moneyEarnedLabel ? moneyEarnedLabel->text : EarnedText("UI_WELCOME_BACK_POPUP_MONEY_EARNED", _moneyEarned);
    platform::Log::Info(std::string(kLogTag) + "shows \"" + shown + "\" after " + std::to_string(_timeLapsed) +
                        " s away");
}

void WelcomeBackPopup::OnOutAnimationStart() {
    // Closed without its flight (a short video failure flies first): the HUD shows the money again.
    if (!_flown)
        if (MainMenu* hud = RewardFlow::Hud(_menuProvider.Get())) hud->UnlockMoney();
    // Stops a refill that is still running, so it can't go on to start a flight and hide the popup
    // a second time.
    StopAllRoutines();
}

// Draws two layers: the fill of each silo, and the free-slot picture on the places the player has
// no silo for. With 2 silos and 5 places, places 2, 3 and 4 get it.
void WelcomeBackPopup::RefreshSilos() {
    const int silos = SiloCount();
    const float duration = _gameController ? _gameController->GetSiloDuration() : 0;
    for (size_t i = 0; i < siloCapacityIcons.size(); ++i)
        if (auto* icon = siloCapacityIcons[i].Get())
            icon->SetFillAmount(SiloFill(static_cast<int>(i), silos, _timeLapsed, duration));
    auto* freeSlot = _assetProvider ? _assetProvider->ProvideResourceByName<platform::Sprite>(kFreeSlotSprite) : nullptr;
    // The lower bound of 0 matters because a negative count cast to size_t would become huge and
    // skip the loop. If the sprite isn't found, its name is used instead.
    for (size_t i = static_cast<size_t>(std::max(silos, 0)); i < siloMaxCapacityIcons.size(); ++i)
        if (auto* icon = siloMaxCapacityIcons[i].Get()) icon->SetSprite(freeSlot ? freeSlot->name() : kFreeSlotSprite);
}

// ToLongUnit returns the number and fills `unit` as well, so it has to run before the text is put
// together.
std::string WelcomeBackPopup::EarnedText(const char* key, double amount) const {
    std::string unit;
    const std::string number = ExtensionsUtil::ToLongUnit(amount, unit);
    // The unit follows the number after a blank, when there is one.
    return UiText(key, {number, unit.empty() ? unit : " " + unit});
}

// For earnings of 100 the three stages show 100, 200 and 600. The middle stage leaves the
// visibility of `multiplyRewardLabel` alone and relies on the first stage having switched it on,
// so the stages have to be drawn in order.
void WelcomeBackPopup::RefreshMultiplierArea() {
    const char* title = "UI_WELCOME_BACK_POPUP_MULTIPLY_MONEY_TITLE";
    const char* multiplied = "UI_WELCOME_BACK_POPUP_MONEY_EARNED_MULTIPLIED";
    if (!_firstMultiplierBought) {
        SetActive(multiplyButton, true);
        SetActive(multipliedTitle, false);
        SetActive(multiplierWidget, false);
        SetActive(premiumMultiplyButton, false);
        SetActive(multiplyRewardLabel, true);
        SetText(multiplyRewardLabel, UiText(title, {"2"}));
        SetText(moneyEarnedLabel, EarnedText("UI_WELCOME_BACK_POPUP_MONEY_EARNED", _moneyEarned));
    } else if (!_secondMultiplierBought) {
        SetActive(multiplyButton, false);
        SetActive(multipliedTitle, false);
        SetActive(multiplierWidget, true);
        SetActive(premiumMultiplyButton, true);
        auto config = _gameController && _gameController->collaborators().gameStaticModel
                          ? _gameController->collaborators().gameStaticModel->GetGameConfig()
                          : nullptr;
        SetText(premiumMultiplyCostText, std::to_string(config ? config->premium_multiply_cost : 0));
        SetText(multiplyAmountText, "x<size=60>2");
        // The 3 applies to the doubled amount: 2 times 3 gives the x6 of the last stage.
        SetText(multiplyRewardLabel, UiText(title, {"3"}));
        SetText(moneyEarnedLabel, EarnedText(multiplied, 2 * _moneyEarned));
    } else {
        SetActive(multiplyButton, false);
        SetActive(premiumMultiplyButton, false);
        SetActive(multipliedTitle, true);
        SetActive(multiplierWidget, true);
        SetActive(multiplyRewardLabel, false);
        SetText(multiplyAmountText, "x<size=60>6");
        SetText(moneyEarnedLabel, EarnedText(multiplied, 6 * _moneyEarned));
    }
}

// Offered only in the first stage, and refused once continue has begun, because the popup is then
// on its way out.
void WelcomeBackPopup::OnMultiplyButtonClick() {
    if (!isVisible() || _videoInFlight || _continuing || _firstMultiplierBought) return;
    _videoInFlight = true;
    RewardFlow::ShowVideo(
        _videoAdSystem, _serverTime.get(), kPlacement, this, _videoStartTimestamp,
        [this] {
            _videoInFlight = false;
            OnVideoGranted();
        },
        [this] {
            // A video that failed at once: the earnings paid at start fly home, nothing more.
            _videoInFlight = false;
            // Blocks the other buttons during the close. FlyEarnings has to come before Hide, as
            // it sets the flag that keeps OnOutAnimationStart from unlocking the counter.
            _continuing = true;
            FlyEarnings();
            Hide();
        });
}

// Adds one more share to the one paid before the popup opened: 100 becomes 200. A repeated grant
// returns early, so the share is added once per show.
void WelcomeBackPopup::OnVideoGranted() {
    if (_firstMultiplierBought) return;
    _firstMultiplierBought = true;
    _secondMultiplierBought = false;
    if (GameModel* model = _gameController ? _gameController->model.get() : nullptr) model->AddMoney(_moneyEarned);
    RefreshMultiplierArea();
}

// Needs the video stage first, because the amount paid below assumes the player already holds two
// shares. Nothing is added until the server confirms.
void WelcomeBackPopup::OnPremiumMultiplyButtonClick() {
    if (!isVisible() || _premiumInFlight || _continuing || !_firstMultiplierBought || _secondMultiplierBought) return;
    if (!_container) return;
    _premiumInFlight = true;
    platform::Ref<platform::Component> alive = this;
    auto call = _container->Instantiate<CallMultiplyEarnings>();
    call->Call(
        [this, alive](server::CallBase&) {
            if (!alive) return;
            _premiumInFlight = false;
            // A second confirmation must not pay again.
            if (_secondMultiplierBought) return;
            _secondMultiplierBought = true;
            // Two shares are already in the balance, so five more make six: for 100 that is 200
            // plus 500, or 600.
            if (GameModel* model = _gameController ? _gameController->model.get() : nullptr)
                model->AddMoney(5 * _moneyEarned);
            RefreshMultiplierArea();
        },
        [this, alive](server::CallBase&) {
            // The log line touches no member, so it is written even if the popup is gone. Clearing
            // the flag lets the player try again.
            platform::Log::Error("premium multiply didn't work");
            if (alive) _premiumInFlight = false;
        });
}

// Also reached through the back key, so the guards cover both ways in.
void WelcomeBackPopup::OnContinueButtonClick() {
    if (!isVisible() || _continuing) return;
    _continuing = true;
    StartRoutine(ContinueSequence());
}

// Refills the silos one at a time. The count is limited to the icons present because the loop
// indexes that list directly.
platform::Routine WelcomeBackPopup::ContinueSequence() {
    const int silos = std::min(SiloCount(), static_cast<int>(siloCapacityIcons.size()));
    for (int i = 0; i < silos; ++i) {
        platform::Image* icon = siloCapacityIcons[static_cast<size_t>(i)].Get();
        // A silo that is already full is passed over, with no delay and no particles.
        if (!icon || icon->fillAmount >= 1) continue;
        const float from = icon->fillAmount;
        // The time depends on the missing part: at a speed of 5 an empty icon takes 0.2 seconds
        // and a half-full one 0.1.
        const double seconds = (1 - from) / fillSpeed;
        for (double t = 0; t < seconds;) {
            co_await platform::NextFrame();
            t += platform::Engine::Current().deltaTime();
            // The icon is fetched again after each wait, since it may have gone while the routine
            // was suspended. Limiting the ratio to 1 makes the last step end exactly at full, even
            // when a long frame overshoots.
            if (auto* still = siloCapacityIcons[static_cast<size_t>(i)].Get())
                still->SetFillAmount(from + static_cast<float>(std::min(t / seconds, 1.0)) * (1 - from));
        }
        co_await platform::WaitSeconds(seconds);
        // There may be fewer particle effects than silos; a silo without one is refilled just the
        // same.
        if (static_cast<size_t>(i) < tankParticles.size())
            if (auto* fx = tankParticles[static_cast<size_t>(i)].Get()) fx->Play();
    }
    co_await platform::WaitSeconds(0.2);
    FlyEarnings();
    Hide();
}

// Has to run before Hide. The flag leaves the money counter locked for the flight when the popup
// closes.
void WelcomeBackPopup::FlyEarnings() {
    _flown = true;
    RewardFlow::Fly(_menuProvider.Get(), FlyingResourceWidget::eType::GOLD, RewardFlow::ScreenCenter(*gameObject()));
}

}  // namespace quorvanta
