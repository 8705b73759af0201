#pragma once
// Base of every screen: a scene component on the object of one UI element
// (animated and instant show and hide) with a canvas whose sorting order
// ranks popups. Main menus, loading screens and widgets shown like menus
// derive from it; popups derive from PopupMenu.
//
// A menu is injected once more, through the current scene's container, on its
// first show (or Initialize), so that the components of a menu loaded from a
// menu scene receive the game scene's collaborators.
//
// The animation events of the element on the menu's own object reach the
// screen's hooks: OnInAnimationStart (where a screen fills itself in),
// OnInAnimationFinish, OnOutAnimationStart (where it drops what it held) and
// OnOutAnimationFinish.
#include <any>
#include <string>

#include "kernel/NativeAlert.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiElement.h"

namespace presentation {

class MenuController;

class BasicMenu : public platform::Component, public kernel::IInjectable, public platform::IUiAnimationListener {
public:
    // Set in the scene; default to the ones on the menu's own object.
    platform::Ref<platform::UiElement> uiElement;
    platform::Ref<platform::Canvas> canvas;

    // Whether the menu was last shown (true) or hidden (false) through this class.
    bool isVisible() const { return isVisible_; }
    bool isInitialized() const { return _isInitialized; }
    MenuController* menuController() const;

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override;
    void Inject(kernel::DiContainer& container) override;
    void OnApplicationQuit() override;
    void OnDisable() override;

    // Overridable by screens, in this order.
    virtual void HandleApplicationQuit() {}
    // Screens keep the model they are to show...
    virtual void SetModel(const std::any& /*model*/) {}
    // ...and give it back, so that the back stack can restore it.
    virtual std::any GetModel() { return {}; }
    // The menu is the topmost open screen again.
    virtual void GetFocus() {}
    // A popup opened above it.
    virtual void LoseFocus() {}
    virtual void OnNativeBackButtonClick() { OnCloseButtonClick(); }

    // Nothing when already visible (Show, ShowNow) or already hidden (Hide,
    // HideNow). An instant show raises no animation event; an instant hide
    // raises out-start and then out-finish, as a finished hide would.
    void Show();
    void ShowNow();
    void Hide();
    void HideNow();
    // The first-use injection of Show alone; once.
    void Initialize();
    void GoToLastMainMenu();
    // Back to the previous main menu when this is the current one and there is
    // one; otherwise the quit alert.
    void OnCloseButtonClick();
    // The quit alert's button: quits on the localised positive answer.
    void OnQuitAlertClick(const std::string& text);

protected:
    platform::Ref<MenuController> _menuController;
    bool _isInitialized = false;

private:
    void ShowElement(bool animated);
    bool isVisible_ = false;
    kernel::NativeAlert::ButtonCallback quitAlertCallback_;
};

}  // namespace presentation
