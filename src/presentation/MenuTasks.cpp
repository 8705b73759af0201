/*
 * Runs menu and element actions by name, as steps of a task sequence. The menu tasks take their
 * provider from the container at injection and hand it one request per name; loaded menus answer
 * inside that request, others later from the provider's load routine. Callbacks can therefore run
 * after the task has completed. The element tasks bypass the provider and act on whatever the UI
 * manager finds under the name at that moment.
 */
#include "presentation/MenuTasks.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/UiManager.h"
#include "presentation/BasicMenu.h"
#include "presentation/MenuController.h"
#include "presentation/MenuProvider.h"
#include "presentation/PopupMenu.h"

namespace presentation {
namespace {

void ReadNames(platform::SceneFields& fields, const char* key, std::vector<std::string>& names,
               bool& instant) {
    // Only the list's key differs between the tasks; the instant flag is read under the same key
    // for all of them.
    names = fields.Strings(key);
    instant = fields.Bool("isInstantAction", instant);
}

template <typename T>
void ResolveInto(kernel::DiContainer& container, platform::Ref<T>& out) {
    // An unresolved type leaves the reference as it was, so the tasks check it for null before
    // use.
    if (auto found = container.TryResolve<T>()) out = found.get();
}

}  // namespace

void MenuListTask::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    ReadNames(fields, "menuNames", menuNames, isInstantAction);
}

void MenuListTask::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    ResolveInto(container, _menuProvider);
}

void TaskShowMenus::Inject(kernel::DiContainer& container) {
    MenuListTask::Inject(container);
    ResolveInto(container, _menuController);
}

void TaskShowMenus::DoStart() {
    // Cleared on every start, so a task that is run again picks a main menu again.
    _isMainMenuSet = false;
    if (MenuProvider* provider = _menuProvider.Get()) {
        // A menu may arrive frames later, when this task may be gone; the reference then yields
        // null and the menu is ignored.
        platform::Ref<TaskShowMenus> self = this;
        for (const auto& name : menuNames)
            provider->GetMenu<BasicMenu>(name, [self](BasicMenu* menu) {
                if (auto* task = self.Get()) task->OnMenuArrived(menu);
            });
    }
    Complete();
}

void TaskLoadMenus::DoStart() {
    MenuProvider* provider = _menuProvider.Get();
    if (!provider) {
        platform::Log::Error("#MenuTasks# TaskLoadMenus has no menu provider: nothing is loaded");
        Complete();
        return;
    }
    for (const auto& name : menuNames) {
        if (provider->IsMenuLoaded(name)) continue;
        if (!provider->IsMenuKnown(name)) {
            platform::Log::Error("#MenuTasks# TaskLoadMenus: the menu '" + name + "' is not in UISettings");
            continue;
        }
        // The callback is empty because only the load matters. All requests go out before the wait
        // begins, so the scenes need not load one after another.
        provider->GetUIElement(name, [](platform::UiElement*) {});
    }
    StartRoutine(WaitForMenus());
}

// Polls the provider once a frame, testing before the first suspension. If the provider disappears
// during the wait, the wait ends and the task still completes, so the sequence is not stuck.
platform::Routine TaskLoadMenus::WaitForMenus() {
    auto loading = [this] {
        MenuProvider* provider = _menuProvider.Get();
        if (!provider) return false;
        for (const auto& name : menuNames)
            if (provider->IsMenuLoading(name)) return true;
        return false;
    };
    while (loading()) co_await platform::NextFrame();
    Complete();
}

void TaskShowMenus::OnMenuArrived(BasicMenu* menu) {
    // Popups never take the main menu's place. For example, if popup P arrives first, then menus A
    // and B, P is shown, A becomes the main menu and B is shown like P. Arrival order decides,
    // which can differ from the order of menuNames when some menus must load first.
    if (dynamic_cast<PopupMenu*>(menu) || _isMainMenuSet) {
        isInstantAction ? menu->ShowNow() : menu->Show();
        return;
    }
    if (MenuController* controller = _menuController.Get())
        isInstantAction ? controller->ShowMainMenuNow(menu, true) : controller->ShowMainMenu(menu, true);
    _isMainMenuSet = true;
}

void TaskHideMenus::DoStart() {
    if (MenuProvider* provider = _menuProvider.Get()) {
        // Copied so that the callback needs nothing from the task, which may be gone when the menu
        // arrives.
        const bool instant = isInstantAction;
        for (const auto& name : menuNames)
            provider->GetMenu<BasicMenu>(
                name, [instant](BasicMenu* menu) { instant ? menu->HideNow() : menu->Hide(); });
    }
    Complete();
}

void TaskShowUIElements::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    ReadNames(fields, "elementNames", elementNames, isInstantAction);
}

void TaskShowUIElements::DoStart() {
    for (const auto& name : elementNames)
        for (auto* element : platform::UiManager::GetElements(name)) element->Show(!isInstantAction);
    Complete();
}

void TaskHideUIElements::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    ReadNames(fields, "elementNames", elementNames, isInstantAction);
}

void TaskHideUIElements::DoStart() {
    std::vector<platform::Ref<platform::UiElement>> hidden;
    for (const auto& name : elementNames)
        for (auto* element : platform::UiManager::GetElements(name)) {
            element->Hide(!isInstantAction);
            hidden.emplace_back(element);
        }
    // Completes before the wait starts, so the next step is not held up by hide animations.
    Complete();
    if (!hidden.empty()) StartRoutine(DisableWhenHidden(std::move(hidden)));
}

// Takes the list by value so that it lives in the routine's own frame; the waiting lambda refers
// to it across frames.
platform::Routine TaskHideUIElements::DisableWhenHidden(
    std::vector<platform::Ref<platform::UiElement>> elements) {
    // An instant hide disables at once; an animated one once the animation has played.
    co_await platform::WaitWhile([&elements] {
        // A destroyed element counts as finished and cannot hold up the others.
        for (const auto& e : elements)
            if (e && e->isAnimating()) return true;
        return false;
    });
    // An element that was shown again during the wait is visible here and stays active.
    for (const auto& e : elements)
        if (auto* element = e.Get(); element && !element->isVisible())
            element->gameObject()->SetActive(false);
}

}  // namespace presentation
