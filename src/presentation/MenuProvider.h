#pragma once
// Finds menus by name, loading their menu scenes when needed. Each menu lives
// in a small menu scene of its own (UISettings tells which); the first
// request for one of its menus loads the scene additively, moves every menu
// root of the scene's container under uiContainer (so one load delivers every
// menu of the scene), unloads what is left of the scene and hands the menu to
// the callers, in request order. Menus asked for while their scene loads wait
// for that one load.
//
// A menu is loaded when the UI package knows an element of that name. Callbacks
// run inside the request (menu already loaded) or in the provider's load
// routine, on the main thread. The provider also opens menus from the UI
// package's "M_<MenuName>" events and unloads every menu on "Unload".
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiElement.h"
#include "presentation/MenuSceneLoadModel.h"
#include "presentation/UISettings.h"

namespace presentation {

class MenuController;

class MenuProvider : public platform::Component, public kernel::IInjectable {
public:
    static constexpr const char* LOAD_MENU_PREFIX = "M_";
    static constexpr const char* UNLOAD_EVENT = "Unload";

    // Where every loaded menu is placed (set in the scene).
    platform::Ref<platform::GameObject> uiContainer;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;

    // Lookups that never load; null when the menu is not loaded.
    platform::UiElement* GetUIElementNow(const std::string& menuName) const;
    template <typename T>
    T* GetMenuNow(const std::string& menuName) const {
        platform::UiElement* element = GetUIElementNow(menuName);
        return element ? element->gameObject()->GetComponent<T>() : nullptr;
    }
    platform::GameObject* GetUITransformNow(const std::string& menuName) const;
    bool IsMenuLoaded(const std::string& menuName) const { return GetUIElementNow(menuName) != nullptr; }
    bool IsMenuLoading(const std::string& menuName) const;
    // Whether the UI settings name a menu scene for it.
    bool IsMenuKnown(const std::string& menuName) const;

    // Lookups that load when needed. A menu whose element lacks T counts as not
    // loaded, and its scene is loaded again.
    template <typename T>
    void GetMenu(const std::string& menuName, std::function<void(T*)> callback) {
        if (T* menu = GetMenuNow<T>(menuName)) {
            if (callback) callback(menu);
            return;
        }
        LoadMenu(menuName, [menuName, callback](platform::UiElement* element) {
            T* menu = element->gameObject()->GetComponent<T>();
            if (!menu) {
                ReportMissingComponent(menuName);
                return;
            }
            if (callback) callback(menu);
        });
    }
    void GetUIElement(const std::string& menuName, std::function<void(platform::UiElement*)> callback);
    void GetUITransform(const std::string& menuName, std::function<void(platform::GameObject*)> callback);

    // Destroys every loaded menu, then Clear.
    void UnloadAll();
    // Stops the load routine and forgets every loaded and loading menu; the
    // callbacks of scenes still loading are never called.
    void Clear();

    // Bound to the UI package's named events.
    void OnGameEvent(const std::string& gameEvent);

    size_t loadingSceneCount() const { return _loadingScenes.size(); }
    size_t loadedMenuCount() const { return _loadedMenus.size(); }

private:
    void LoadMenu(const std::string& menuName, MenuLoadModel::UIElementLoaded callback);
    platform::Routine Refresh();
    void MoveUIElements(MenuSceneLoadModel& scene);
    static void ReportMissingComponent(const std::string& menuName);

    std::vector<size_t> _elementsToRemove;
    std::vector<MenuSceneLoadModel> _loadingScenes;
    std::vector<platform::Ref<platform::GameObject>> _loadedMenus;
    std::vector<MenuSceneLoadModel> _scenesLoadedThisFrame;
    std::shared_ptr<UISettings> _settings;
    platform::Ref<MenuController> _menuController;
    platform::RoutineHandle loadRoutine_;
};

}  // namespace presentation
