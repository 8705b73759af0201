/*
 * Places one shared background beneath the top popup and forwards taps to it. Refresh reads the
 * controller's current top popup, so it must run after the popup queue has changed.
 */
#include "presentation/PopupBackground.h"

#include "platform/scene/GameObject.h"
#include "presentation/MenuController.h"
#include "presentation/PopupMenu.h"

namespace presentation {

void PopupBackground::Refresh() {
    MenuController* controller = _menuController.Get();
    PopupMenu* top = controller ? controller->PeekTopPopup() : nullptr;
    if (!top || !top->showPopupBackground) {
        Hide();
        return;
    }
    Show();
    const platform::Canvas* topCanvas = top->canvas.Get();
    // A popup canvas at order 10 puts the background at 9; a popup without a canvas counts as 0,
    // giving -1.
    SetSortingOrder((topCanvas ? topCanvas->sortingOrder : 0) - 1);
    platform::Ref<PopupMenu> popup = top;
    SetCallback([popup] {
        if (auto* p = popup.Get()) p->OnPopupBackgroundClick();
    });
}

void PopupBackground::SetSortingOrder(int sortingOrder) {
    if (auto* c = canvas.Get()) c->sortingOrder = sortingOrder;
}

void PopupBackground::SetCallback(OnBackgroundClick callback) {
    // Stops a pending install first, or an older popup's callback could land after this one.
    StopRoutine(_waitAndSetCallbackRoutine);
    _backgroundClick = nullptr;
    // While the object is inactive no routine starts, and taps stay without effect until a later
    // call.
    if (gameObject()->activeInHierarchy())
        _waitAndSetCallbackRoutine = StartRoutine(WaitAndSetCallback(std::move(callback)));
}

platform::Routine PopupBackground::WaitAndSetCallback(OnBackgroundClick callback) {
    co_await platform::NextFrame();
    _backgroundClick = std::move(callback);
}

void PopupBackground::OnButtonClick() {
    if (_backgroundClick) {
        auto click = _backgroundClick;  // the click may refresh the background
        click();
    }
}

void PopupBackground::OnPopupBackgroundOutAnimationStart() {
    _backgroundClick = nullptr;
}

}  // namespace presentation
