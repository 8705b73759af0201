/*
 * Finds menus by name and loads the scenes that hold them when they are not there yet. A request
 * that cannot be met at once joins _loadingScenes, and the routine Refresh polls that list frame
 * by frame. When a scene is ready its menus move under uiContainer, the emptied scene is unloaded,
 * and only then do the waiting callbacks run. Moved menus are remembered in _loadedMenus until
 * UnloadAll destroys them or Clear forgets them. OnGameEvent drives the same path from event
 * strings.
 */
#include "presentation/MenuProvider.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiManager.h"
#include "presentation/MenuController.h"
#include "presentation/PopupMenu.h"

namespace presentation {
namespace {

const char* const kTag = "#MenuProvider# ";

// The first active object of that name in a loaded scene of that name.
platform::GameObject* FindInMenuScene(const std::string& sceneName, const std::string& objectName) {
    for (platform::Scene* scene : platform::Engine::Current().LoadedScenes()) {
        if (scene->name() != sceneName) continue;
        platform::GameObject* found = nullptr;
        scene->Walk([&](platform::GameObject& o) {
            // The walk goes on after a match, so the check on found is what keeps the first one.
            if (!found && o.name() == objectName && o.activeInHierarchy()) found = &o;
        });
        if (found) return found;
    }
    return nullptr;
}

// The menu roots of a loaded menu scene: the children of the object that
// holds the given menu (the scene's roots when it is a root itself).
std::vector<platform::GameObject*> MenuRoots(platform::GameObject& menu) {
    // The roots are copied into a list of their own because the caller reparents them one by one,
    // which changes the child list they came from.
    std::vector<platform::GameObject*> roots;
    if (platform::GameObject* container = menu.parent()) {
        for (const auto& child : container->children()) roots.push_back(child.get());
    } else if (platform::Scene* scene = menu.scene()) {
        for (const auto& root : scene->rootObjects()) roots.push_back(root.get());
    }
    return roots;
}

// Callbacks run only for a menu that was found and has a UiElement; otherwise the error is logged
// and none of them is called.
void HandOut(const MenuLoadModel& menu, const std::string& sceneName) {
    platform::GameObject* root = menu.menu.Get();
    platform::Ref<platform::UiElement> element = root ? root->GetComponent<platform::UiElement>() : nullptr;
    if (!element) {
        platform::Log::Error(std::string(kTag) + "Menu '" + menu.menuName +
                             "' was not found in its menu scene '" + sceneName + "'");
        return;
    }
    for (const auto& callback : menu.uiElementLoadedCallback) {
        if (!element) return;  // destroyed by an earlier callback
        callback(element.Get());
    }
}

}  // namespace

void MenuProvider::Deserialize(platform::SceneFields& fields) {
    fields.Object("uiContainer", [this](platform::GameObject* o) { uiContainer = o; });
}

// A type the container lacks leaves the earlier value in place.
void MenuProvider::Inject(kernel::DiContainer& container) {
    if (auto settings = container.TryResolve<UISettings>()) _settings = settings;
    if (auto controller = container.TryResolve<MenuController>()) _menuController = controller.get();
}

platform::UiElement* MenuProvider::GetUIElementNow(const std::string& menuName) const {
    auto elements = platform::UiManager::GetElements(menuName);
    return elements.empty() ? nullptr : elements.front();
}

platform::GameObject* MenuProvider::GetUITransformNow(const std::string& menuName) const {
    platform::UiElement* element = GetUIElementNow(menuName);
    return element ? element->gameObject() : nullptr;
}

bool MenuProvider::IsMenuKnown(const std::string& menuName) const {
    return _settings && _settings->GetMenuByName(menuName);
}

// It is not enough that the scene is loading: the menu itself must have been asked for. If a scene
// holds A and B and only A was requested, B gives false.
bool MenuProvider::IsMenuLoading(const std::string& menuName) const {
    const MenuModel* model = _settings ? _settings->GetMenuByName(menuName) : nullptr;
    if (!model) return false;
    for (auto& scene : _loadingScenes)
        if (scene.sceneName == model->sceneName)
            for (const auto& menu : scene.menusToShow)
                if (menu.menuName == menuName) return true;
    return false;
}

// The callback runs inside this call when the menu already exists, and on a later frame when it
// must be loaded. It never gets null; when the menu is unknown or cannot be found it is not called
// at all.
void MenuProvider::GetUIElement(const std::string& menuName,
                                std::function<void(platform::UiElement*)> callback) {
    if (platform::UiElement* element = GetUIElementNow(menuName)) {
        if (callback) callback(element);
        return;
    }
    LoadMenu(menuName, std::move(callback));
}

void MenuProvider::GetUITransform(const std::string& menuName,
                                  std::function<void(platform::GameObject*)> callback) {
    GetUIElement(menuName, [callback](platform::UiElement* element) {
        if (callback) callback(element->gameObject());
    });
}

void MenuProvider::ReportMissingComponent(const std::string& menuName) {
    platform::Log::Error(std::string(kTag) + "Menu '" + menuName + "' lacks the component it was asked for");
}

void MenuProvider::LoadMenu(const std::string& menuName, MenuLoadModel::UIElementLoaded callback) {
    const MenuModel* model = _settings ? _settings->GetMenuByName(menuName) : nullptr;
    if (!model) {
        platform::Log::Error(std::string(kTag) + "Menu '" + menuName + "' is not in UISettings");
        return;
    }
    for (auto& scene : _loadingScenes) {
        if (scene.sceneName != model->sceneName) continue;
        scene.AddMenuToShow(menuName,
                            std::move(callback));  // one load however many of its menus are asked for
        return;
    }
    MenuSceneLoadModel scene;
    scene.sceneName = model->sceneName;
    scene.asyncOperation =
        platform::Engine::Current().LoadSceneAsync(model->sceneName, platform::LoadSceneMode::Additive);
    scene.AddMenuToShow(menuName, std::move(callback));
    _loadingScenes.push_back(std::move(scene));
    // One routine serves all loads. A request made from a callback during the hand-out joins the
    // list and is picked up by the running loop.
    if (!loadRoutine_.IsRunning()) loadRoutine_ = StartRoutine(Refresh());
}

// Each pass has three steps: move the menus of finished scenes, take those scenes off the loading
// list, then run their callbacks. The wait at the top means that a callback for a loaded menu
// never runs inside LoadMenu.
platform::Routine MenuProvider::Refresh() {
    while (true) {
        co_await platform::NextFrame();
        for (size_t i = 0; i < _loadingScenes.size(); ++i) {
            const auto& op = _loadingScenes[i].asyncOperation;
            // An entry without an operation counts as finished, so it cannot keep the routine
            // waiting forever.
            if (op && !op->isDone) continue;
            MoveUIElements(_loadingScenes[i]);
            _elementsToRemove.push_back(i);
        }
        // All finished scenes are moved out while the indices still hold, then erased from the
        // back. With indices 0 and 2, erasing 0 first would shift the scene at 2 to 1.
        for (size_t i : _elementsToRemove) _scenesLoadedThisFrame.push_back(std::move(_loadingScenes[i]));
        for (auto it = _elementsToRemove.rbegin(); it != _elementsToRemove.rend(); ++it)
            _loadingScenes.erase(_loadingScenes.begin() + static_cast<std::ptrdiff_t>(*it));
        _elementsToRemove.clear();

        // Callbacks may ask for more menus or clear the provider: read the lists afresh each time.
        for (size_t s = 0; s < _scenesLoadedThisFrame.size(); ++s) {
            for (size_t m = 0;
                 s < _scenesLoadedThisFrame.size() && m < _scenesLoadedThisFrame[s].menusToShow.size(); ++m) {
                // A copy, because a callback may call Clear and empty the list while this menu's
                // callbacks are still being run.
                MenuLoadModel menu = _scenesLoadedThisFrame[s].menusToShow[m];
                HandOut(menu, _scenesLoadedThisFrame[s].sceneName);
            }
        }
        _scenesLoadedThisFrame.clear();
        // Checked after the callbacks, so loads they started keep the routine alive. Once it ends,
        // the next LoadMenu starts a new one.
        if (_loadingScenes.empty()) co_return;
    }
}

// One requested menu is enough to find the place where the scene keeps its menus; from there all
// its siblings move too, whether asked for or not.
void MenuProvider::MoveUIElements(MenuSceneLoadModel& scene) {
    auto& engine = platform::Engine::Current();
    platform::GameObject* first = nullptr;
    for (const auto& menu : scene.menusToShow)
        if ((first = FindInMenuScene(scene.sceneName, menu.menuName))) break;
    if (!first) {
        platform::Log::Error(std::string(kTag) + "Menu scene '" + scene.sceneName +
                             "' holds none of the menus asked for");
        engine.UnloadSceneAsync(scene.sceneName);
        return;
    }
    if (!uiContainer)
        platform::Log::Error(std::string(kTag) + "No uiContainer: menus go to the active scene's roots");
    for (platform::GameObject* child : MenuRoots(*first)) {
        // A requested menu that is not among the roots keeps an empty reference, which HandOut
        // reports later.
        if (MenuLoadModel* waiting = scene.GetMenuToShow(child->name())) waiting->menu = child;
        _loadedMenus.emplace_back(child);
        auto* rect = child->GetComponent<platform::RectTransform>();
        platform::Vector2 offsetMin, offsetMax;
        if (rect) {
            // The offsets are read before the change of parent and written back after position and
            // scale are reset, so the menu keeps the margins it was laid out with.
            offsetMin = rect->offsetMin();
            offsetMax = rect->offsetMax();
        }
        child->SetParent(uiContainer.Get());
        child->transform.localScale = {1, 1, 1};
        child->transform.localPosition = {};
        if (rect) {
            rect->SetOffsetMin(offsetMin);
            rect->SetOffsetMax(offsetMax);
        }
    }
    // This must come after the moves, or the menus would go down with their scene.
    engine.UnloadSceneAsync(scene.sceneName);
}

void MenuProvider::UnloadAll() {
    auto& engine = platform::Engine::Current();
    // Menus destroyed elsewhere in the meantime give null here and are skipped.
    for (auto& menu : _loadedMenus)
        if (auto* o = menu.Get()) engine.Destroy(o);
    Clear();
}

// Forgets the loaded menus without destroying them, and drops waiting callbacks uncalled. The
// routine handle is reset along with the lists so that the next LoadMenu starts a fresh Refresh.
void MenuProvider::Clear() {
    StopAllRoutines();
    loadRoutine_.Reset();
    _loadingScenes.clear();
    _loadedMenus.clear();
    _scenesLoadedThisFrame.clear();
    _elementsToRemove.clear();
}

void MenuProvider::OnGameEvent(const std::string& gameEvent) {
    const std::string prefix = LOAD_MENU_PREFIX;
    if (gameEvent.compare(0, prefix.size(), prefix) == 0) {
        // The second part of the event split at '_': a menu name's own underscore cuts it there.
        const size_t start = prefix.size();
        // If "Shop_Big" follows the prefix, the name is "Shop"; without a further underscore the
        // whole rest is taken.
        const size_t end = gameEvent.find('_', start);
        const std::string menuName =
            gameEvent.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // The load may take many frames, so the callback holds a Ref and looks the provider up
        // again instead of trusting this.
        platform::Ref<MenuProvider> self = this;
        GetMenu<BasicMenu>(menuName, [self](BasicMenu* menu) {
            // A popup shows itself, while any other menu goes through the controller, which may
            // put the menu it replaces on the back stack.
            if (auto* popup = dynamic_cast<PopupMenu*>(menu)) {
                popup->Show();
                return;
            }
            MenuProvider* provider = self.Get();
            if (MenuController* controller = provider ? provider->_menuController.Get() : nullptr)
                controller->ShowMainMenu(menu, true);
        });
    }
    if (gameEvent == UNLOAD_EVENT) UnloadAll();
}

}  // namespace presentation
