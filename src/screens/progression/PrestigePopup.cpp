/*
 * Fills the screen once at opening and then keeps its live part current on every frame while it is
 * visible. OnInAnimationStart writes the labels that stay fixed during a visit, decides whether
 * the prestige is locked and resets the button mode; Refresh then switches between unlocked and
 * locked content and recounts the offer. A tap on the button goes through a confirmation popup to
 * AcceptPrestige, which checks everything again before it acts. Services that could not be
 * resolved stay null, and the methods test for that before using them.
 */
#include "screens/progression/PrestigePopup.h"

#include <algorithm>

#include "game/DIGameProjectInstaller.h"
#include "game/GameController.h"
#include "game/model/ExtensionsUtil.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/screens/IQuorvantaTutorialController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "presentation/kit/ConfirmationPopup.h"
#include "screens/hud/InfoWidget.h"
#include "screens/kit/ScreenOpener.h"
#include "screens/kit/WidgetToggles.h"
#include "server/account/UserModel.h"

namespace quorvanta {

namespace {

using widgets::UiText;
using widgets::SetActive;
using widgets::SetText;
// The percentages and the ancient seeds count all go through this helper, so they share one number
// format.
std::string N0(double value) { return DoubleExtensions::ToDotSeparated(value, "N0"); }
using widgets::WithUnit;

}  // namespace

// The strings are lookup keys into the scene data. A member can be renamed, but its string must
// stay as the scene has it or the reference is no longer bound.
void PrestigePopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    widgets::Bind(fields, "unlockedContent", unlockedContent);
    widgets::Bind(fields, "infinitySeedsLabel", infinitySeedsLabel);
    widgets::Bind(fields, "earningBonusLabel", earningBonusLabel);
    widgets::Bind(fields, "descriptionLabel", descriptionLabel);
    widgets::Bind(fields, "prestigeEarnedLabel", prestigeEarnedLabel);
    widgets::Bind(fields, "prestigeButton", prestigeButton);
    widgets::Bind(fields, "disabledPrestigeButton", disabledPrestigeButton);
    widgets::Bind(fields, "goalWidget", goalWidget);
    widgets::Bind(fields, "goalDescriptionLabel", goalDescriptionLabel);
    widgets::Bind(fields, "prestigeFrameObject", prestigeFrameObject);
    widgets::Bind(fields, "infinitySeedsInfoWidget", infinitySeedsInfoWidget);
    widgets::Bind(fields, "ancientSeedsLabel", ancientSeedsLabel);
    widgets::Bind(fields, "ancientSeedsInfoWidget", ancientSeedsInfoWidget);
    widgets::Bind(fields, "descAmountLabel", descAmountLabel);
    widgets::Bind(fields, "deltaEarningLabel", deltaEarningLabel);
    widgets::Bind(fields, "lockedContet", lockedContet);
    widgets::Bind(fields, "amountNeededLabel", amountNeededLabel);
    widgets::Bind(fields, "currentTotalEarningsLabel", currentTotalEarningsLabel);
    widgets::Bind(fields, "totalEarningBar", totalEarningBar);
}

// The controller and the farm system are kept as plain pointers without ownership, so they must
// outlive their use here. The static model and the user model are shared and stay alive with the
// popup.
void PrestigePopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    if (auto c = container.TryResolve<GameController>()) _gameController = c.get();
    if (auto f = container.TryResolve<FarmSystem>()) _farmSystem = f.get();
    _gameStaticModel = container.TryResolve<GameStaticModel>();
    _userModel = container.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer);
    if (auto p = container.TryResolve<presentation::MenuProvider>()) _menuProvider = p.get();
}

void PrestigePopup::Show() { ScreenOpener::ShowMenu(*this); }

// True only while the player holds no seeds, no tutorial is running, the prestige tutorial can
// still be enabled and the seeds earned are below the configured amount. If the model, farm system
// or config is absent the answer is false, so missing data never locks the screen.
bool PrestigePopup::IsLocked() const {
    const GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    auto config = _gameStaticModel ? _gameStaticModel->GetGameConfig() : nullptr;
    if (!model || !_farmSystem || !config) return false;
    // No null test on the controller is needed here: model was read through it and has just been
    // found non-null.
    IQuorvantaTutorialController* tutorial = _gameController->prestigeTutorial;
    return model->infinitySeeds <= 0 && !_farmSystem->isTutorialRunning() && tutorial && tutorial->CanBeEnabled() &&
           _farmSystem->GetPrestigeEarned() < config->tutorial_infinity_seeds;
}

void PrestigePopup::OnInAnimationStart() {
    const GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    auto config = _gameStaticModel ? _gameStaticModel->GetGameConfig() : nullptr;
    const double seeds = model ? model->infinitySeeds : 0;
    const double bonus = _farmSystem ? _farmSystem->GetInfinitySeedsBonus() : 0;
    // The bonus is a fraction per seed: 0.1 is shown as 10, and the same text is reused in the
    // seeds info bubble.
    const std::string percent = N0(bonus * 100);
    std::string unit;
    const std::string number = ExtensionsUtil::ToShortNoDecimalsUnit(seeds, unit);
    SetText(infinitySeedsLabel, WithUnit(number, unit));
    SetText(descriptionLabel, UiText("UI_PRESTIGE_POPUP_DESCRIPTION", {percent}));
    // Total bonus of all seeds held: 50 seeds at 0.1 each give 50 * 0.1 * 100, shown as +500%.
    SetText(earningBonusLabel, "+" + N0(seeds * bonus * 100) + "%");
    // NONE differs from both button modes, so the next SetMode call always applies its buttons
    // instead of returning early as unchanged.
    _mode = eMode::NONE;
    // With the offer at zero, OnPrestigeButtonClick refuses taps until Refresh has counted a real
    // one.
    _infinitySeedsEarned = 0;
    // Decided once per opening. Refresh reads the stored flag and leaves the buttons alone while
    // it is set, so both stay hidden for the whole visit.
    _isPrestigeLocked = IsLocked();
    if (_isPrestigeLocked) {
        SetActive(goalWidget, true);
        SetActive(prestigeFrameObject, false);
        SetActive(prestigeButton, false);
        SetActive(disabledPrestigeButton, false);
        SetText(goalDescriptionLabel, UiText("UI_PRESTIGE_POPUP_GOAL_DESCRIPTION",
                                             {std::to_string(config ? config->tutorial_infinity_seeds : 0)}));
    } else {
        SetActive(goalWidget, false);
        SetActive(prestigeFrameObject, true);
    }
    // Each visit begins with both bubbles closed, whatever the last one left open.
    for (auto* bubble : {infinitySeedsInfoWidget.Get(), ancientSeedsInfoWidget.Get()})
        if (bubble) bubble->HideNow();
    if (auto* bubble = infinitySeedsInfoWidget.Get(); bubble && bubble->label)
        bubble->label->SetText(UiText("UI_PRESTIGE_POPUP_COOKING_EXP_INFO", {percent}));
    SetText(ancientSeedsLabel, N0(_userModel ? _userModel->ResourceAmount("ancient_seeds") : 0));
    if (auto* bubble = ancientSeedsInfoWidget.Get(); bubble && bubble->label)
        bubble->label->SetText(
            UiText("UI_PRESTIGE_POPUP_ANCIENT_SEEDS_INFO", {N0((config ? config->ancient_seed_bonus : 0) * 100.0)}));
    // Lets Update start refreshing. Before the first opening the labels have not been prepared, so
    // Update does nothing until then.
    _shownOnce = true;
    Refresh();
}

void PrestigePopup::OnOutAnimationStart() {
    for (auto* bubble : {infinitySeedsInfoWidget.Get(), ancientSeedsInfoWidget.Get()})
        if (bubble) bubble->Hide();
}

// Repeats the refresh while the screen is open, because the offer and the lifetime earnings can
// change as the game runs.
void PrestigePopup::Update() {
    if (_shownOnce && isVisible()) Refresh();
}

// Refresh calls this on every frame; the early return keeps the two buttons from being toggled
// again when nothing changed.
void PrestigePopup::SetMode(eMode mode) {
    if (mode == _mode) return;
    _mode = mode;
    SetActive(prestigeButton, mode == eMode::ENABLED);
    SetActive(disabledPrestigeButton, mode == eMode::DISABLED);
}

void PrestigePopup::Refresh() {
    const GameModel* model = _gameController ? _gameController->model.get() : nullptr;
    auto config = _gameStaticModel ? _gameStaticModel->GetGameConfig() : nullptr;
    // Without its data sources the screen keeps what it last showed.
    if (!model || !_farmSystem || !config) return;
    const double seeds = model->infinitySeeds;
    // Holding any seeds is enough. Otherwise the seeds earned must reach the tutorial's amount,
    // the same threshold that IsLocked uses.
    if (seeds > 0 || _farmSystem->GetPrestigeEarned() >= config->tutorial_infinity_seeds) {
        SetActive(unlockedContent, true);
        SetActive(lockedContet, false);
        // This stored offer decides the button mode and is what the click handler tests, but
        // AcceptPrestige does not spend it.
        _infinitySeedsEarned = _gameController->GetPrestigeSeedsOffered();
        std::string unit;
        const std::string earned = ExtensionsUtil::ToShortNoDecimalsUnit(_infinitySeedsEarned, unit);
        SetText(prestigeEarnedLabel, WithUnit(earned, unit));
        std::string deltaUnit;
        // Growth factor of the seeds held: with 200 held and 100 offered it is 100 / 200 + 1 =
        // 1.5. The divisor is at least 1, so a player with no seeds and 30 offered gets 31 instead
        // of a division by zero.
        SetText(deltaEarningLabel,
                "x" + ExtensionsUtil::ToShortUnit(_infinitySeedsEarned / std::max(seeds, 1.0) + 1, deltaUnit));
        if (!_isPrestigeLocked) SetMode(_infinitySeedsEarned > 0 ? eMode::ENABLED : eMode::DISABLED);
    } else {
        SetActive(unlockedContent, false);
        SetActive(lockedContet, true);
        // Turns the seed threshold into the money that earns it, so that it can be compared with
        // the total money earned.
        const double needed = _farmSystem->TransformSeedToMoney(config->tutorial_infinity_seeds);
        std::string unit;
        const std::string number = ExtensionsUtil::ToLongNoDecimalsUnit(needed, unit);
        SetText(amountNeededLabel, number + " " + unit);
        std::string totalUnit;
        const std::string total = ExtensionsUtil::ToShortUnit(model->totalMoneyEarned, totalUnit);
        SetText(currentTotalEarningsLabel, UiText("UI_PRESTIGE_LOCKED_EARNINGS_TOTAL", {total + " " + totalUnit}));
        if (auto* bar = totalEarningBar.Get()) {
            bar->maxValue = 1;
            // The bar runs from 0 to 1: 250 earned of 1000 needed sets 0.25. A needed amount of
            // zero gives an empty bar and avoids the division.
            bar->SetValue(needed > 0 ? static_cast<float>(model->totalMoneyEarned / needed) : 0);
        }
    }
}

void PrestigePopup::OnPrestigeButtonClick() {
    if (!isVisible() || _infinitySeedsEarned <= 0) return;
    auto* provider = _menuProvider.Get();
    if (!provider) return;
    // The callbacks below can run after this method has returned, so they carry this reference and
    // test it before they touch the raw this pointer.
    platform::Ref<platform::Component> alive = this;
    provider->GetMenu<presentation::ConfirmationPopup>(
        presentation::ConfirmationPopup::kMenuName, [this, alive](presentation::ConfirmationPopup* popup) {
            if (!popup || !alive) return;
            popup->SetDescriptionText(UiText("UI_PRESTIGE_POPUP_CONFIRMATION"));
            popup->SetAcceptButtonText(UiText("UI_ACCEPT_BUTTON"));
            popup->SetCancelButtonText(UiText("UI_CANCEL_BUTTON"));
            popup->SetCancelAsNativeBackButton();
            // Cancelling runs nothing from this screen, so the offer and the game stay as they
            // were.
            popup->SetCancelButtonCallback({});
            popup->SetAcceptButtonCallback([this, alive] {
                if (alive) AcceptPrestige();
            });
            ScreenOpener::ShowMenu(*popup);
        });
}

// Runs when the player accepts. The popup may have been hidden since the tap, so visibility is
// tested again, and an offer that has dropped to zero ends here without a prestige.
void PrestigePopup::AcceptPrestige() {
    if (!isVisible() || !_gameController) return;
    // The seeds are counted again: the confirmation may have stayed open while the game ran.
    const double seeds = _gameController->GetPrestigeSeedsOffered();
    if (seeds <= 0) return;
    _gameController->DoPrestige(seeds, false);
    Hide();
}

void PrestigePopup::OnInfinitySeedsInfoButtonClick() {
    // The bubble's text was written at opening, so the tap only has to show it.
    if (auto* bubble = infinitySeedsInfoWidget.Get()) bubble->Show();
}

void PrestigePopup::OnAncientSeedsInfoButtonClick() {
    if (auto* bubble = ancientSeedsInfoWidget.Get()) bubble->Show();
}

}  // namespace quorvanta
