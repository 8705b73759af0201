#pragma once
// Stock tasks that show or hide menus and UI elements by name, as steps of
// start-up or of a scene change. Each completes in the call that starts it,
// without waiting for any menu to load, except TaskLoadMenus, which is there
// to wait for them.
#include <string>
#include <vector>

#include "kernel/tasks/Task.h"
#include "platform/core/Routine.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiElement.h"

namespace presentation {

class BasicMenu;
class MenuController;
class MenuProvider;

// Base of the tasks that act on menus by name, through the menu provider.
class MenuListTask : public kernel::Task {
public:
    std::vector<std::string> menuNames;
    bool isInstantAction = false;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

protected:
    platform::Ref<MenuProvider> _menuProvider;
};

// Gets every named menu (loading it when needed). Popups, and any menu once
// the main menu is set, are shown; the first other menu to arrive becomes
// the main menu.
class TaskShowMenus : public MenuListTask {
public:
    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;

private:
    void OnMenuArrived(BasicMenu* menu);
    platform::Ref<MenuController> _menuController;
    bool _isMainMenuSet = false;
};

// Loads every named menu that is not loaded yet (their menu scenes load
// additively) and completes once none of them is loading any more, so that
// later tasks find them loaded. The menus stay hidden; a name the UI settings
// do not list is logged and skipped.
class TaskLoadMenus : public MenuListTask {
public:
    void DoStart() override;

private:
    platform::Routine WaitForMenus();
};

// Gets every named menu (loading it when needed) and hides it.
class TaskHideMenus : public MenuListTask {
public:
    void DoStart() override;
};

// Shows every UI element of the given names.
class TaskShowUIElements : public kernel::Task {
public:
    std::vector<std::string> elementNames;
    bool isInstantAction = false;

    void Deserialize(platform::SceneFields& fields) override;
    void DoStart() override;
};

// Hides every UI element of the given names and disables it (once its hide
// animation has ended).
class TaskHideUIElements : public kernel::Task {
public:
    std::vector<std::string> elementNames;
    bool isInstantAction = false;

    void Deserialize(platform::SceneFields& fields) override;
    void DoStart() override;

private:
    platform::Routine DisableWhenHidden(std::vector<platform::Ref<platform::UiElement>> elements);
};

}  // namespace presentation
