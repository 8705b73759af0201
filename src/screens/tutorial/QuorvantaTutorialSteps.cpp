/*
 * Carries out the tutorial steps that show and hide menus, the HUD's parts and its effects, and
 * registers the whole set of steps by name. A step goes from its owner object to the tutorial
 * controller, then to the menu provider or the map, and any missing link turns the work into
 * nothing while the step still finishes. Showing a menu may load it first, whereas hiding one and
 * reaching the HUD use what is already loaded. The helpers outside the anonymous namespace also
 * serve the world and wait steps.
 */
#include "screens/tutorial/QuorvantaTutorialSteps.h"

#include "game/audio/MusicSystem.h"
#include "platform/core/Engine.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Localization.h"
#include "presentation/MenuProvider.h"
#include "presentation/pools/SceneObjectPools.h"
#include "screens/dialogs/LabelPopup.h"
#include "screens/hud/MainMenu.h"
#include "screens/tutorial/QuorvantaWaitSteps.h"
#include "screens/tutorial/QuorvantaWorldSteps.h"
#include "services/tutorial/TutorialSteps.h"
#include "world/effects/Effects.h"
#include "world/map/MapController.h"
#include "world/map/MapSystem.h"

namespace quorvanta {

namespace {

constexpr const char* kTutorialSheet = "TUTORIAL";

// Runs `use` on the named menu, loading it first when needed.
template <typename T>
void WithTutorialMenu(const platform::FsmAction& action, const char* name, std::function<void(T*)> use) {
    // The callback may have to wait for the menu to load, so callers hand over copies of their
    // values rather than a pointer to the step.
    if (presentation::MenuProvider* provider = TutorialMenus(action)) provider->GetMenu<T>(name, std::move(use));
}

// Hides the named menu when it is loaded.
void HideTutorialMenu(const platform::FsmAction& action, const char* name) {
    // GetMenuNow does not start a load, so hiding a menu that was not loaded has no effect.
    presentation::MenuProvider* provider = TutorialMenus(action);
    if (auto* menu = provider ? provider->GetMenuNow<presentation::BasicMenu>(name) : nullptr) menu->Hide();
}

std::string TutorialText(const std::string& key) {
    return platform::LocalizationService::Get().GetText(key, kTutorialSheet);
}

}  // namespace

// The link the steps depend on: the controller must be a component of the same object that owns
// the graph. Null when there is no owner or no such component.
QuorvantaTutorialController* GameTutorial(const platform::FsmAction& action) {
    platform::GameObject* owner = action.owner();
    return owner ? owner->GetComponent<QuorvantaTutorialController>() : nullptr;
}

presentation::MenuProvider* TutorialMenus(const platform::FsmAction& action) {
    QuorvantaTutorialController* tutorial = GameTutorial(action);
    return tutorial ? tutorial->menuProvider.Get() : nullptr;
}

// The result points into the controller's own farms container, so callers look it up when they
// need it instead of storing it across frames.
MapFarmModel* TutorialFirstMapFarm(QuorvantaTutorialController* tutorial) {
    MapSystem* map = tutorial ? tutorial->mapSystem.get() : nullptr;
    MapController* controller = map ? map->mapController : nullptr;
    return controller && !controller->farms.empty() ? &controller->farms.front() : nullptr;
}

MainMenu* TutorialHud(const platform::FsmAction& action) {
    presentation::MenuProvider* provider = TutorialMenus(action);
    return provider ? provider->GetMenuNow<MainMenu>(MainMenu::kMenuName) : nullptr;
}

// Text and sound are worked out on entry and captured by value along with side and face, so the
// callback does not read the step's fields, which Reset may have cleared by the time the menu is
// there.
void ShowDialog::OnEnter() {
    const auto side = dialogSide;
    const auto face = dialogFace;
    const std::string text = TutorialText(dialogKey);
    // An empty dialogSound selects the default sound; it does not mean silence.
    const std::string sound = dialogSound.empty() ? kDefaultSound : dialogSound;
    WithTutorialMenu<TutorialDialogMenu>(*this, TutorialDialogMenu::kMenuName, [side, face, text, sound](TutorialDialogMenu* menu) {
        menu->SetSide(side);
        menu->SetText(text);
        menu->PlaySound(sound);
        menu->SetImage(face);
        // Shown last, once side, text and picture are set, so the dialog does not appear with the
        // previous step's content.
        menu->Show();
    });
    Finish();
}

void HideDialog::OnEnter() {
    HideTutorialMenu(*this, TutorialDialogMenu::kMenuName);
    Finish();
}

// The step finishes without waiting for the menu. GoalBarWait looks this menu up once on its own
// entry and does not load it, so the bar gets filled only if the menu is loaded by then.
void ShowGoal::OnEnter() {
    const std::string title = TutorialText(titleKey);
    WithTutorialMenu<TutorialGoalMenu>(*this, TutorialGoalMenu::kMenuName, [title](TutorialGoalMenu* menu) {
        menu->SetTitle(title);
        menu->Show();
    });
    Finish();
}

void HideGoal::OnEnter() {
    HideTutorialMenu(*this, TutorialGoalMenu::kMenuName);
    Finish();
}

void ShowPopup::OnEnter() {
    auto& texts = platform::LocalizationService::Get();
    // These texts come from the "UI" sheet, unlike the dialog and goal texts, which use the
    // tutorial sheet.
    const std::string title = texts.GetText(titleKey, "UI"), description = texts.GetText(descriptionKey, "UI");
    WithTutorialMenu<LabelPopup>(*this, LabelPopup::kMenuName, [title, description](LabelPopup* popup) {
        popup->SetTitleText(title);
        popup->SetDescriptionText(description);
        popup->Show();
    });
    Finish();
}

void ShowTutorialLoadingScreen::OnEnter() {
    WithTutorialMenu<TutorialLoadingScreen>(*this, TutorialLoadingScreen::kMenuName, [](TutorialLoadingScreen* s) { s->Show(); });
    // The sound does not depend on the menu: it is requested right away, even if the screen still
    // has to load.
    if (QuorvantaTutorialController* tutorial = GameTutorial(*this); tutorial && tutorial->musicSystem)
        tutorial->musicSystem->PlayUISound(std::string(MusicSystem::tutorial_construction), "");
    Finish();
}

void HideTutorialLoadingScreen::OnEnter() {
    HideTutorialMenu(*this, TutorialLoadingScreen::kMenuName);
    Finish();
}

void ShowPrestigeScreen::OnEnter() {
    WithTutorialMenu<presentation::BasicMenu>(*this, "PrestigeLoadingScreen", [](presentation::BasicMenu* s) { s->Show(); });
    Finish();
}

// Entry renews the allowance, so a step entered again gets its full time. The arrow widget is
// looked up once here and must already be loaded.
void ShowUITutorialArrow::OnEnter() {
    allowance_ = kAllowanceSeconds;
    presentation::MenuProvider* provider = TutorialMenus(*this);
    widget_ = provider ? provider->GetMenuNow<UITutorialArrowWidget>(UITutorialArrowWidget::kMenuName) : nullptr;
}

void ShowUITutorialArrow::OnUpdate() {
    UITutorialArrowWidget* widget = widget_.Get();
    // Without a widget or a target name there is nothing to wait for, so the step ends instead of
    // using up its allowance.
    if (!widget || targetTransformName.empty()) {
        Finish();
        return;
    }
    // The search is repeated on each update because the target may be created after the step was
    // entered.
    if (platform::GameObject* target = platform::Engine::Current().Find(targetTransformName)) {
        widget->ShowArrow(*target, arrowAngle);
        Finish();
        return;
    }
    // Time is taken off only after a failed search, so the last update still gets a try. With
    // frames of 0.5 s the 3 s run 2.5, 2, 1.5, 1, 0.5, 0, and the sixth update gives up.
    allowance_ -= platform::Engine::Current().deltaTime();
    if (allowance_ <= 0) Finish();
}

void HideUITutorialArrows::OnEnter() {
    HideTutorialMenu(*this, UITutorialArrowWidget::kMenuName);
    Finish();
}

void EnableTopMainMenuUI::OnEnter() {
    if (MainMenu* hud = TutorialHud(*this)) hud->EnableTopUI();
    Finish();
}

void DisableTopMainMenuUI::OnEnter() {
    if (MainMenu* hud = TutorialHud(*this)) hud->DisableTopUI();
    Finish();
}

void EnbleBottomMainMenuUI::OnEnter() {
    if (MainMenu* hud = TutorialHud(*this)) hud->EnableBottomUI();
    Finish();
}

void DisableBottomMainMenuUI::OnEnter() {
    if (MainMenu* hud = TutorialHud(*this)) hud->DisableBottomUI();
    Finish();
}

// The effect reference can be empty even when the HUD is loaded, so both are tested.
void ShowPlantsSelectorFx::OnEnter() {
    if (MainMenu* hud = TutorialHud(*this))
        if (auto* fx = hud->plantsSelectorFx.Get()) fx->Play();
    Finish();
}

void HidePlantsSelectorFx::OnEnter() {
    if (MainMenu* hud = TutorialHud(*this))
        if (auto* fx = hud->plantsSelectorFx.Get()) fx->Stop();
    Finish();
}

// The hint has two parts, the HUD's own and an effect at the first farm's door. Without a HUD
// neither is shown; without a door or a pool the HUD part still is.
void ShowTapTheScreen::OnEnter() {
    if (MainMenu* hud = TutorialHud(*this)) {
        hud->ShowTapScreen();
        MapFarmModel* farm = TutorialFirstMapFarm(GameTutorial(*this));
        platform::GameObject* door = farm ? farm->doorTransform.Get() : nullptr;
        WorldObjectPool* pool = WorldObjectPool::instance();
        // The pool is asked only when there is a door, so no effect is taken out with nowhere to
        // put it.
        if (platform::GameObject* fx = door && pool ? pool->getObject(kEffect) : nullptr) {
            fx->SetParent(door);
            // Set after the parent, since the offset is measured from the door.
            fx->transform.localPosition = {-0.02f, 2.67f, -0.605f};
            PlayEffects(fx);
        }
    }
    Finish();
}

// Undoes ShowTapTheScreen. The effect is not remembered between the two steps, so it is found by
// its kind: the first child of the door that holds a particle system.
void HideTapTheScreen::OnEnter() {
    if (MainMenu* hud = TutorialHud(*this)) {
        hud->HideTapScreen();
        MapFarmModel* farm = TutorialFirstMapFarm(GameTutorial(*this));
        if (platform::GameObject* door = farm ? farm->doorTransform.Get() : nullptr)
            for (size_t i = 0; i < door->childCount(); ++i)
                if (door->GetChild(i)->GetComponentInChildren<platform::ParticleSystem>()) {
                    // Switched off but left under the door; ResetMapToLevel1 later returns the
                    // door's children to the pool.
                    door->GetChild(i)->SetActive(false);
                    break;
                }
    }
    Finish();
}

// The single entry point for registration: the framework's steps first, then the ones here, then
// the world and wait steps. A new step class needs its own line in one of these lists to be
// available by name.
void RegisterQuorvantaTutorialSteps(platform::FsmActionRegistry& registry) {
    services::RegisterTutorialSteps(registry);
    registry.Register<ShowDialog>("ShowDialog");
    registry.Register<HideDialog>("HideDialog");
    registry.Register<ShowGoal>("ShowGoal");
    registry.Register<HideGoal>("HideGoal");
    registry.Register<ShowPopup>("ShowPopup");
    registry.Register<ShowTutorialLoadingScreen>("ShowTutorialLoadingScreen");
    registry.Register<HideTutorialLoadingScreen>("HideTutorialLoadingScreen");
    registry.Register<ShowPrestigeScreen>("ShowPrestigeScreen");
    // This step just finishes on entry, so a graph that contains it moves straight on.
    registry.Register<ShowNotificationPermissionPopup>("ShowNotificationPermissionPopup");
    registry.Register<ShowUITutorialArrow>("ShowUITutorialArrow");
    registry.Register<HideUITutorialArrows>("HideUITutorialArrows");
    registry.Register<EnableTopMainMenuUI>("EnableTopMainMenuUI");
    registry.Register<DisableTopMainMenuUI>("DisableTopMainMenuUI");
    registry.Register<EnbleBottomMainMenuUI>("EnbleBottomMainMenuUI");
    registry.Register<DisableBottomMainMenuUI>("DisableBottomMainMenuUI");
    registry.Register<ShowPlantsSelectorFx>("ShowPlantsSelectorFx");
    registry.Register<HidePlantsSelectorFx>("HidePlantsSelectorFx");
    registry.Register<ShowTapTheScreen>("ShowTapTheScreen");
    registry.Register<HideTapTheScreen>("HideTapTheScreen");
    RegisterQuorvantaWorldSteps(registry);
    RegisterQuorvantaWaitSteps(registry);
}

}  // namespace quorvanta
