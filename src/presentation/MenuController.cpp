/*
 * Switches between main menus and keeps the open popups in order of rank. A show request passes
 * the checks in CommonShowMainMenu and then runs as the routine TransitionToMenu, with
 * _changingMenus turning further requests away until it ends. Popups come and go through AddPopup
 * and RemovePopup, which pass the focus between the popup on top and the main menu below. The
 * closing methods all drain the popup queue first and hide the popups afterwards.
 */
#include "presentation/MenuController.h"

#include <algorithm>

#include "platform/ui/UiElement.h"
#include "presentation/BasicMenu.h"
#include "presentation/PopupMenu.h"

namespace presentation {
namespace {

// A destroyed popup or one without a canvas ranks as 0.
int SortingOrderOf(const PopupMenu* popup) {
    const platform::Canvas* canvas = popup ? popup->canvas.Get() : nullptr;
    return canvas ? canvas->sortingOrder : 0;
}

}  // namespace

MenuController::MenuController() : _popupMenuQueue(MakeQueue()) {}

BasicMenu* MenuController::currentMenu() const {
    return currentMenu_.Get();
}

BasicMenu* MenuController::lastTargetMenu() const {
    return lastTargetMenu_.Get();
}

MenuController::PopupQueue MenuController::MakeQueue() {
    return PopupQueue([](const platform::Ref<PopupMenu>& a,
                         const platform::Ref<PopupMenu>& b) { return PopupQueueCompare(a.Get(), b.Get()); },
                      INITIAL_POPUP_QUEUE_SIZE);
}

// With orders 10 for popup1 and 5 for popup2 the result is -5, and the negative value puts popup1
// first.
int MenuController::PopupQueueCompare(const PopupMenu* popup1, const PopupMenu* popup2) {
    return SortingOrderOf(popup2) - SortingOrderOf(popup1);
}

void MenuController::Inject(kernel::DiContainer& container) {
    _uiSettings = container.TryResolve<UISettings>();
}

// Brings the controller back to its starting state; listeners added before this call are lost.
void MenuController::OnInject() {
    _popupMenuQueue = MakeQueue();
    _lastMainMenuStack.clear();
    _lastMainMenuStack.reserve(INITIAL_LAST_MENU_STACK_SIZE);
    currentMenu_.Reset();
    focusChangedEvent.RemoveAllListeners();
}

void MenuController::ShowMainMenu(BasicMenu* menu, bool shouldAddToStack) {
    CommonShowMainMenu(menu, shouldAddToStack, false);
}

void MenuController::ShowMainMenuNow(BasicMenu* menu, bool shouldAddToStack) {
    CommonShowMainMenu(menu, shouldAddToStack, true);
}

void MenuController::CommonShowMainMenu(BasicMenu* menu, bool shouldAddToStack, bool instant) {
    lastTargetMenu_ = menu;
    if (_changingMenus || !menu || menu == currentMenu()) return;
    // The callback takes the place of the whole transition: the current menu and the back stack
    // stay as they are.
    if (_transitionToMenuCallback) {
        auto callback = _transitionToMenuCallback;  // it may replace itself
        callback();
        return;
    }
    // The first menu becomes current at once, so the routine gets it both as the menu to hide and
    // as the one to show.
    if (!currentMenu()) {
        currentMenu_ = menu;
    } else if (shouldAddToStack && _uiSettings && _uiSettings->isLastMainMenuStackEnabled) {
        _lastMainMenuStack.push_back({currentMenu_, currentMenu()->GetModel()});
    }
    StartRoutine(TransitionToMenu(menu, currentMenu_, instant));
}

// Both menus are held as Refs and looked up again after the wait, because either may be destroyed
// while the routine sleeps.
platform::Routine MenuController::TransitionToMenu(platform::Ref<BasicMenu> menu,
                                                   platform::Ref<BasicMenu> hidden, bool instant) {
    _changingMenus = true;
    if (auto* m = menu.Get()) m->Initialize();
    if (auto* h = hidden.Get()) instant ? h->HideNow() : h->Hide();
    focusChangedEvent.Invoke();

    float wait = 0;
    if (auto* h = hidden.Get())
        if (auto* element = h->uiElement.Get()) wait = element->OutAnimationsFinishTime();
    // A hide animation of 0.35 s waits 0.35 s; one of 0.02 s, or no element at all, waits 0.1 s.
    co_await platform::WaitSeconds(std::max(wait, MIN_TRANSITION_SECONDS));

    currentMenu_ = menu;
    // The flag falls only after the show call, so a request made from inside it is still refused.
    if (auto* m = menu.Get()) instant ? m->ShowNow() : m->Show();
    _changingMenus = false;
}

void MenuController::GoToLastMainMenu() {
    if (_lastMainMenuStack.empty()) return;
    // Moved out first, because pop_back destroys the entry. The model is set before the show
    // request so that the menu already has it when the transition initializes it.
    LastMainMenuModel last = std::move(_lastMainMenuStack.back());
    _lastMainMenuStack.pop_back();
    if (auto* menu = last.menu.Get()) menu->SetModel(last.model);
    ShowMainMenu(last.menu.Get(), false);
}

const LastMainMenuModel* MenuController::PeekLastMainMenu() const {
    return _lastMainMenuStack.empty() ? nullptr : &_lastMainMenuStack.back();
}

void MenuController::AddPopup(PopupMenu* popup) {
    // The holder of the focus must be read before the enqueue. It loses the focus only if the new
    // popup lands on top: a popup of order 3 added under one of order 5 takes nothing.
    BasicMenu* previous = _popupMenuQueue.IsEmpty() ? currentMenu() : _popupMenuQueue.Peek().Get();
    _popupMenuQueue.Enqueue(popup);
    if (previous && _popupMenuQueue.Peek().Get() == popup) previous->LoseFocus();
    focusChangedEvent.Invoke();
}

// With A (30), B (20) and C (10) open, closing B stops at the visible A and leaves B queued.
// Closing A later removes A and the hidden B, and C gets the focus.
void MenuController::RemovePopup(PopupMenu* popup) {
    if (_popupMenuQueue.IsEmpty()) return;
    // Lazy removal: the closing popup leaves only from the top, together with
    // every hidden (or destroyed) popup that surfaces on the way.
    while (!_popupMenuQueue.IsEmpty()) {
        const PopupMenu* top = _popupMenuQueue.Peek().Get();
        if (top && top != popup && top->isVisible()) break;
        _popupMenuQueue.Dequeue();
    }
    if (!_popupMenuQueue.IsEmpty()) {
        if (auto* top = _popupMenuQueue.Peek().Get()) top->GetFocus();
    } else if (auto* menu = currentMenu()) {
        menu->GetFocus();
    }
    focusChangedEvent.Invoke();
}

PopupMenu* MenuController::PeekTopPopup() const {
    return _popupMenuQueue.IsEmpty() ? nullptr : _popupMenuQueue.Peek().Get();
}

std::vector<platform::Ref<PopupMenu>> MenuController::DrainPopups() {
    std::vector<platform::Ref<PopupMenu>> popups;
    while (auto popup = _popupMenuQueue.Dequeue()) popups.push_back(*popup);
    return popups;
}

// The queue is already empty when the first popup is hidden, so a RemovePopup call made during the
// hiding returns at once and moves no focus.
void MenuController::ClosePopups(PopupMenu* popupNotToClose, bool instant) {
    for (auto& ref : DrainPopups())
        if (auto* popup = ref.Get(); popup && popup != popupNotToClose)
            instant ? popup->HideNow() : popup->Hide();
}

void MenuController::CloseAllPopups(PopupMenu* popupNotToClose) {
    ClosePopups(popupNotToClose, false);
    focusChangedEvent.Invoke();
}

void MenuController::CloseAllPopupsNow(PopupMenu* popupNotToClose) {
    ClosePopups(popupNotToClose, true);
    focusChangedEvent.Invoke();
}

void MenuController::CloseAllMenus(bool instant) {
    ClosePopups(nullptr, instant);
    if (auto* menu = currentMenu()) instant ? menu->HideNow() : menu->Hide();
    _lastMainMenuStack.clear();
    currentMenu_.Reset();
    focusChangedEvent.RemoveAllListeners();
}

void MenuController::CloseAll() {
    CloseAllMenus(false);
}

void MenuController::CloseAllNow() {
    CloseAllMenus(true);
}

void MenuController::SetTransitionToMenuCallback(OnTransitionToMenu callback) {
    _transitionToMenuCallback = std::move(callback);
}

}  // namespace presentation
