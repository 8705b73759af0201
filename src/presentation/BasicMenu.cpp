/*
 * Drives one UI element and remembers in isVisible_ what was last asked of it, so that repeated
 * shows or hides do nothing. The first show injects the object through the current container
 * before the element starts. Closing goes back to the last main menu or, failing that, asks
 * whether to quit. Disabling the component hides it at once.
 */
#include "presentation/BasicMenu.h"

#include "kernel/di/InjectionSystem.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "presentation/MenuController.h"

namespace presentation {

MenuController* BasicMenu::menuController() const {
    return _menuController.Get();
}

void BasicMenu::Deserialize(platform::SceneFields& fields) {
    fields.Ref("uiElement", uiElement);
    fields.Ref("canvas", canvas);
}

void BasicMenu::Awake() {
    if (!uiElement) uiElement = gameObject()->GetComponent<platform::UiElement>();
    if (!canvas) canvas = gameObject()->GetComponent<platform::Canvas>();
}

void BasicMenu::Inject(kernel::DiContainer& container) {
    // A container without the binding (a menu scene built before the game
    // scene's) leaves what an earlier injection gave.
    if (auto controller = container.TryResolve<MenuController>()) _menuController = controller.get();
}

void BasicMenu::Initialize() {
    if (_isInitialized) return;
    // Set before the injection, so a nested call returns at once. It stays set when there is no
    // container, so the injection is not tried again.
    _isInitialized = true;
    if (auto container = kernel::InjectionSystem::Container()) container->InjectGameObject(*gameObject());
}

void BasicMenu::ShowElement(bool animated) {
    if (isVisible_) return;
    // Must come before the element's Show, whose animation events run hooks that may need the
    // injected collaborators.
    Initialize();
    isVisible_ = true;
    if (auto* element = uiElement.Get())
        element->Show(animated, animated ? platform::UiEvents::Raise : platform::UiEvents::Silent);
}

void BasicMenu::Show() {
    ShowElement(true);
}

void BasicMenu::ShowNow() {
    ShowElement(false);
}

void BasicMenu::Hide() {
    if (!isVisible_) return;
    isVisible_ = false;
    if (auto* element = uiElement.Get()) element->Hide(true);
}

void BasicMenu::HideNow() {
    if (!isVisible_) return;
    isVisible_ = false;
    // The instant hide raises out-start and out-finish, so that handlers bound
    // to them run although no animation plays.
    if (auto* element = uiElement.Get()) element->Hide(false, platform::UiEvents::Raise);
}

void BasicMenu::GoToLastMainMenu() {
    if (auto* controller = _menuController.Get()) controller->GoToLastMainMenu();
}

void BasicMenu::OnCloseButtonClick() {
    MenuController* controller = _menuController.Get();
    // A menu that is not the current one, such as a popup, gets the quit alert even when there is
    // a main menu to return to.
    if (controller && controller->currentMenu() == this && controller->PeekLastMainMenu()) {
        GoToLastMainMenu();
        return;
    }
    // The answer can arrive after this menu is destroyed, so the callback holds a reference that
    // it can test instead of this.
    platform::Ref<BasicMenu> self = this;
    quitAlertCallback_ = [self](const std::string& text) {
        if (auto* menu = self.Get()) menu->OnQuitAlertClick(text);
    };
    kernel::NativeAlert::ShowQuitAlert(quitAlertCallback_);
}

void BasicMenu::OnQuitAlertClick(const std::string& text) {
    kernel::NativeAlert::ClearAlertCallback(quitAlertCallback_);
    // The alert reports the text of the pressed button, so the comparison needs the same localised
    // string that labels it.
    const std::string positive =
        platform::LocalizationService::Get().GetText("UI_QUIT_ALERT_POSITIVE_BUTTON", "UI");
    if (text == positive) platform::Engine::Current().Quit();
}

void BasicMenu::OnApplicationQuit() {
    // Clearing the flag first makes the HideNow of a later OnDisable do nothing, so no out events
    // are raised during the quit.
    isVisible_ = false;
    HandleApplicationQuit();
}

void BasicMenu::OnDisable() {
    // Raises the out events for a menu still shown and clears the flag; otherwise the next Show
    // would return early.
    HideNow();
}

}  // namespace presentation
