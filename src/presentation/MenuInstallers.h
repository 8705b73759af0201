#pragma once
// The installers of the menu layer; their fields are scene references.
//
//   DIUIInstaller           UISettings (the settings asset named by "settings",
//                           "UISettings" by default) and the MenuController of
//                           "menuController", also as the kernel's IMenuController
//   DISceneUIInstaller      the MenuProvider of "menuProvider" and the
//                           PopupBackground of "popupBackground"
//   DIEventSystemInstaller  the FilteredInputModule of "inputModule"
//
// Every binding is one shared instance. A missing reference is logged and left unbound.
#include <string>

#include "kernel/di/Installer.h"
#include "platform/scene/Object.h"

namespace presentation {

class FilteredInputModule;
class MenuController;
class MenuProvider;
class PopupBackground;

class DIUIInstaller : public kernel::Installer {
public:
    std::string settings = "UISettings";
    platform::Ref<MenuController> menuController;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

class DISceneUIInstaller : public kernel::Installer {
public:
    platform::Ref<MenuProvider> menuProvider;
    platform::Ref<PopupBackground> popupBackground;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

class DIEventSystemInstaller : public kernel::Installer {
public:
    platform::Ref<FilteredInputModule> inputModule;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace presentation
