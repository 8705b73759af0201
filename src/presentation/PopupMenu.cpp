/*
 * Ties a popup's show and hide animations to the controller's popup queue and the shared
 * background. Element events reach the guarded PopupInAnimationStarted and
 * PopupOutAnimationStarted, which use _inQueue to run the virtual hooks once per show. The hooks
 * update the queue first and then refresh the background.
 */
#include "presentation/PopupMenu.h"

#include "platform/scene/SceneFields.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuController.h"
#include "presentation/PopupBackground.h"

namespace presentation {

void PopupMenu::Deserialize(platform::SceneFields& fields) {
    BasicMenu::Deserialize(fields);
    showPopupBackground = fields.Bool("showPopupBackground", showPopupBackground);
}

void PopupMenu::Awake() {
    BasicMenu::Awake();
    platform::UiElement* element = uiElement.Get();
    if (!element) return;
    platform::Ref<PopupMenu> self = this;
    // The listener holds a reference rather than a bare this, so an event after the popup's
    // destruction is ignored.
    element->AddListener([self](platform::UiAnimationEvent e) {
        PopupMenu* popup = self.Get();
        if (!popup) return;
        if (e == platform::UiAnimationEvent::InStart) popup->PopupInAnimationStarted();
        if (e == platform::UiAnimationEvent::OutStart) popup->PopupOutAnimationStarted();
    });
}

void PopupMenu::Inject(kernel::DiContainer& container) {
    BasicMenu::Inject(container);
    if (auto background = container.TryResolve<PopupBackground>()) _popupBackground = background.get();
    if (auto input = container.TryResolve<FilteredInputModule>()) _filteredInputModule = input.get();
}

PopupBackground* PopupMenu::popupBackground() const {
    return _popupBackground.Get();
}

FilteredInputModule* PopupMenu::filteredInputModule() const {
    return _filteredInputModule.Get();
}

void PopupMenu::OnPopupBackgroundClick() {
    // A missing input module does not block the tap; the popup hides.
    if (auto* input = _filteredInputModule.Get(); input && input->isFilterEnabled()) return;
    Hide();
}

void PopupMenu::PopupInAnimationStarted() {
    if (_inQueue) return;
    // Set before the hook runs, so a nested or second in-start returns above. Two in-starts in a
    // row give one AddPopup.
    _inQueue = true;
    OnPopupInAnimationStart();
}

void PopupMenu::PopupOutAnimationStarted() {
    // An out-start without an earlier in-start has nothing to undo.
    if (!_inQueue) return;
    _inQueue = false;
    OnPopupOutAnimationStart();
}

void PopupMenu::OnPopupInAnimationStart() {
    // The popup must be queued before the refresh, which looks up the top popup in the controller.
    if (auto* controller = _menuController.Get()) controller->AddPopup(this);
    if (auto* background = _popupBackground.Get(); background && showPopupBackground) background->Refresh();
}

void PopupMenu::OnPopupOutAnimationStart() {
    // Removal comes first so that the refresh finds the next popup below, or none and hides the
    // background.
    if (auto* controller = _menuController.Get()) controller->RemovePopup(this);
    if (auto* background = _popupBackground.Get(); background && showPopupBackground) background->Refresh();
}

}  // namespace presentation
