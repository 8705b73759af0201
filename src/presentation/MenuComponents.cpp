/*
 * Fills the component registry with the menu layer's types and the methods that scene data calls
 * by name. Each component goes in under a string key, and each method under a key tied to a member
 * function of one of those types. It keeps no state of its own; all it does goes into the registry
 * it is given.
 */
#include "presentation/MenuComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "presentation/BasicMenu.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuController.h"
#include "presentation/MenuInstallers.h"
#include "presentation/MenuProvider.h"
#include "presentation/MenuTasks.h"
#include "presentation/NativeBackButtonController.h"
#include "presentation/PopupBackground.h"
#include "presentation/PopupMenu.h"

namespace presentation {

// The strings are what scene data refers to, so renaming a class or method here leaves the data
// working, while changing a string breaks every scene that uses it.
void RegisterMenuComponents(platform::ComponentRegistry& registry) {
    registry.Register<BasicMenu>("BasicMenu");
    registry.Register<PopupMenu>("PopupMenu");
    registry.Register<PopupBackground>("PopupBackground");
    registry.Register<MenuController>("MenuController");
    registry.Register<MenuProvider>("MenuProvider");
    registry.Register<NativeBackButtonController>("NativeBackButtonController");
    registry.Register<FilteredInputModule>("FilteredInputModule");
    registry.Register<TaskShowMenus>("TaskShowMenus");
    registry.Register<TaskHideMenus>("TaskHideMenus");
    registry.Register<TaskLoadMenus>("TaskLoadMenus");
    registry.Register<TaskShowUIElements>("TaskShowUIElements");
    registry.Register<TaskHideUIElements>("TaskHideUIElements");
    registry.Register<DIUIInstaller>("DIUIInstaller");
    registry.Register<DISceneUIInstaller>("DISceneUIInstaller");
    registry.Register<DIEventSystemInstaller>("DIEventSystemInstaller");

    registry.RegisterMethod("OnCloseButtonClick", &BasicMenu::OnCloseButtonClick);
    registry.RegisterMethod("GoToLastMainMenu", &BasicMenu::GoToLastMainMenu);
    registry.RegisterMethod("OnNativeBackButtonClick", &BasicMenu::OnNativeBackButtonClick);
    registry.RegisterMethod("OnPopupBackgroundClick", &PopupMenu::OnPopupBackgroundClick);
    // The key and the member's name differ here: the data says OnPopupInAnimationStart, the code
    // runs PopupInAnimationStarted. The next line does the same for the out animation.
    registry.RegisterMethod("OnPopupInAnimationStart", &PopupMenu::PopupInAnimationStarted);
    registry.RegisterMethod("OnPopupOutAnimationStart", &PopupMenu::PopupOutAnimationStarted);
    registry.RegisterMethod("OnButtonClick", &PopupBackground::OnButtonClick);
    registry.RegisterMethod("OnPopupBackgroundOutAnimationStart",
                            &PopupBackground::OnPopupBackgroundOutAnimationStart);
    registry.RegisterMethod("OnGameEvent", &MenuProvider::OnGameEvent);
}

}  // namespace presentation
