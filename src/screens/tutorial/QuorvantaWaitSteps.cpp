/*
 * Holds the steps that poll game state on each update until the player has done something, and the
 * step that ends the main tutorial. A wait looks up its objects in OnEnter, tests them in OnUpdate
 * and calls Finish when its condition holds; leaving the step runs Reset, which drops the
 * references and flags. When the game state a wait reads is unavailable, most of them simply keep
 * waiting. MainFinishTutorial does not wait: it undoes the restrictions that earlier steps may
 * have left behind.
 */
#include "screens/tutorial/QuorvantaWaitSteps.h"

#include "game/GameController.h"
#include "game/audio/MusicSystem.h"
#include "game/model/FarmSystem.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuProvider.h"
#include "screens/hud/MainMenu.h"
#include "screens/production/CropPopup.h"
#include "screens/tutorial/QuorvantaTutorialSteps.h"
#include "services/tutorial/TutorialSteps.h"
#include "world/drones/DroneSystem.h"
#include "world/selection/SelectSystem.h"

namespace quorvanta {

namespace {

// Finds a menu without loading it, so a wait that looks up its menu on entry sees only one that is
// loaded by then.
template <typename T>
T* TutorialLoadedMenu(const platform::FsmAction& action, const char* name) {
    presentation::MenuProvider* provider = TutorialMenus(action);
    return provider ? provider->GetMenuNow<T>(name) : nullptr;
}

// The model manager keeps ownership. No farm system, an empty list and an empty first entry all
// give null.
FarmModel* TutorialFirstFarm(FarmSystem* farms) {
    return farms && !farms->modelManager.models.empty() ? farms->modelManager.models.front().get() : nullptr;
}

}  // namespace

void GoalBarWait::Reset() {
    tutorial_ = nullptr;
    goal_ = nullptr;
}

void GoalBarWait::OnEnter() {
    tutorial_ = GameTutorial(*this);
    goal_ = TutorialLoadedMenu<TutorialGoalMenu>(*this, TutorialGoalMenu::kMenuName);
}

// An unreadable value means waiting, not zero. With a target of 50, a value of 20 fills the bar to
// 0.4, and 50 fills it to 1 before the step finishes; 60 would be passed on as 1.2. The bar is set
// before the check so that it shows the final value, and a target of 0 skips the division.
void GoalBarWait::OnUpdate() {
    std::optional<double> value = Value();
    if (!value) return;
    const double target = Target();
    if (TutorialGoalMenu* goal = goal_.Get(); goal && target > 0)
        goal->SetFillAmount(static_cast<float>(*value) / static_cast<float>(target));
    if (*value >= target) Finish();
}

std::optional<double> WaitUntilPlants::Value() const {
    QuorvantaTutorialController* t = tutorial_.Get();
    FarmModel* farm = t ? TutorialFirstFarm(t->farmSystem.get()) : nullptr;
    if (!farm) return std::nullopt;
    return farm->plants();
}

std::optional<double> WaitUntilMoney::Value() const {
    QuorvantaTutorialController* t = tutorial_.Get();
    GameController* game = t ? t->gameController.Get() : nullptr;
    if (!game || !game->model) return std::nullopt;
    return game->model->currentMoney;
}

// The arrow is hidden before the reference is dropped, as it could not be reached afterwards.
// Because leaving the step also runs Reset, the arrow goes away however the step ends.
void WaitUntilCrop2Built::Reset() {
    if (CropPopup* popup = popup_.Get()) popup->HideTutorialArrow();
    farmSystem_ = nullptr;
    popup_ = nullptr;
}

void WaitUntilCrop2Built::OnEnter() {
    QuorvantaTutorialController* t = GameTutorial(*this);
    farmSystem_ = t ? t->farmSystem.get() : nullptr;
    popup_ = TutorialLoadedMenu<CropPopup>(*this, CropPopup::kMenuName);
    if (CropPopup* popup = popup_.Get()) popup->ShowTutorialArrow();
}

void WaitUntilCrop2Built::OnUpdate() {
    FarmModel* farm = TutorialFirstFarm(farmSystem_);
    if (!farm) return;
    const auto& crops = farm->dynamicModel->cropLevels;
    // The size is tested before index 1 is read. Levels {3} and {3, -1} do not count as built, {3,
    // 0} does.
    const bool built = crops.size() >= 2 && crops[1] >= 0;
    CropPopup* popup = popup_.Get();
    // A built crop is not enough while the popup is still open; a popup that was not loaded counts
    // as closed.
    if (built && !(popup && popup->isVisible())) Finish();
}

void WaitUntilPopupClosed::Reset() {
    seen_ = false;
    popup_ = nullptr;
}

void WaitUntilPopupClosed::OnEnter() {
    seen_ = false;
    popup_ = TutorialLoadedMenu<presentation::BasicMenu>(*this, menuName_);
}

void WaitUntilPopupClosed::OnUpdate() {
    presentation::BasicMenu* popup = popup_.Get();
    const bool visible = popup && popup->isVisible();
    if (visible) seen_ = true;
    // With mustBeSeen_, hidden, visible, hidden finishes on the third update; without it the first
    // hidden update is enough.
    if (!visible && (seen_ || !mustBeSeen_)) Finish();
}

void WaitUntilGameLoopBack::Reset() {
    game_ = nullptr;
    seenDisabled_ = false;
}

void WaitUntilGameLoopBack::OnEnter() {
    QuorvantaTutorialController* t = GameTutorial(*this);
    game_ = t ? t->gameController.Get() : nullptr;
    seenDisabled_ = false;
}

void WaitUntilGameLoopBack::OnUpdate() {
    GameController* game = game_.Get();
    if (!game) return;
    // A running loop counts only after a stopped one: enabled, disabled, enabled finishes on the
    // third update, so the step does not end before the transition has begun.
    if (!game->isEnabled) seenDisabled_ = true;
    else if (seenDisabled_) Finish();
}

// Hands control back: HUD, selection, input, then dialog and arrow, drones and music. The parts
// are tested separately, so a missing one does not hold back the rest, and a graph need not have
// undone its own filters or drone pause before this step.
void MainFinishTutorial::OnEnter() {
    QuorvantaTutorialController* t = GameTutorial(*this);
    if (t) {
        if (MainMenu* hud = TutorialHud(*this)) hud->EnableUI();
        if (t->selectSystem) t->selectSystem->Unfilter();
        if (presentation::FilteredInputModule* input = t->inputModule.Get()) services::ClearInputFilter(*input);
        if (auto* dialog = TutorialLoadedMenu<presentation::BasicMenu>(*this, TutorialDialogMenu::kMenuName)) dialog->Hide();
        if (auto* arrow = TutorialLoadedMenu<presentation::BasicMenu>(*this, UITutorialArrowWidget::kMenuName)) arrow->Hide();
        if (t->droneSystem) t->droneSystem->ResumeDrones();
        if (t->musicSystem) {
            // The current music is stopped before a new theme is started.
            t->musicSystem->StopMusic();
            t->musicSystem->PlayRandomTheme(false);
        }
    }
    Finish();
}

void RegisterQuorvantaWaitSteps(platform::FsmActionRegistry& registry) {
    registry.Register<WaitUntilPlants>("WaitUntilPlants");
    registry.Register<WaitUntilMoney>("WaitUntilMoney");
    registry.Register<WaitUntilCrop2Built>("WaitUntilCrop2Built");
    registry.Register<WaitUntilEvolutionPopupClosed>("WaitUntilEvolutionPopupClosed");
    registry.Register<WaitUntilResearchPopupClosed>("WaitUntilResearchPopupClosed");
    registry.Register<WaitUntilShippingDepotPopupClosed>("WaitUntilShippingDepotPopupClosed");
    // Evolving and prestige use the same wait on the game loop and differ only in name.
    registry.Register<WaitUntilEvolved>("WaitUntilEvolved");
    registry.Register<WaitUntilPrestige>("WaitUntilPrestige");
    registry.Register<MainFinishTutorial>("MainFinishTutorial");
}

}  // namespace quorvanta
