#pragma once
// What the menu provider keeps while a menu scene loads: the scene, its load
// and the menus waited for in it, each with the callbacks of every request
// made during the load, in request order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiElement.h"

namespace presentation {

struct MenuLoadModel {
    using UIElementLoaded = std::function<void(platform::UiElement*)>;

    std::string menuName;
    // The menu's root once the scene has loaded, else none.
    platform::Ref<platform::GameObject> menu;
    std::vector<UIElementLoaded> uiElementLoadedCallback;
};

struct MenuSceneLoadModel {
    std::vector<MenuLoadModel> menusToShow;
    std::string sceneName;
    std::shared_ptr<platform::AsyncOperation> asyncOperation;

    // The waiting menu of that name, or null.
    MenuLoadModel* GetMenuToShow(const std::string& menuName);
    // The waiting menu of that name, appended when new.
    MenuLoadModel& AddMenuToShow(const std::string& menuName);
    // The same, adding the callback (when there is one) to that menu's callbacks.
    MenuLoadModel& AddMenuToShow(const std::string& menuName, MenuLoadModel::UIElementLoaded callback);
};

}  // namespace presentation
