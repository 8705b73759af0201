/*
 * Fills in the popup's texts and turns its buttons, the back key and background taps into one
 * accept or cancel action. All of these end in OnAcceptButtonClick or OnCancelButtonClick, which
 * hide the popup before running the action.
 */
#include "presentation/kit/ConfirmationPopup.h"

#include "platform/scene/SceneFields.h"
#include "presentation/FilteredInputModule.h"

namespace presentation {

namespace {

// The text is kept even without a label, so the getters return the last text set.
void Write(platform::Ref<platform::Label>& label, std::string& kept, const std::string& text) {
    kept = text;
    if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace

void ConfirmationPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("descriptionLabel", descriptionLabel);
    fields.Ref("acceptButtonLabel", acceptButtonLabel);
    fields.Ref("cancelButtonLabel", cancelButtonLabel);
}

// Callbacks and the back key choice last for one showing, so they must be set again for the next.
void ConfirmationPopup::OnDisable() {
    _acceptCallback = nullptr;
    _cancelCallback = nullptr;
    _isAcceptNativeBackButton = false;
    QuorvantaBasicPopup::OnDisable();
}

void ConfirmationPopup::SetDescriptionText(const std::string& text) { Write(descriptionLabel, description_, text); }
void ConfirmationPopup::SetAcceptButtonText(const std::string& text) { Write(acceptButtonLabel, accept_, text); }
void ConfirmationPopup::SetCancelButtonText(const std::string& text) { Write(cancelButtonLabel, cancel_, text); }

void ConfirmationPopup::OnAcceptButtonClick() {
    // Copied before Hide, since disabling the popup clears the member and the action would be
    // lost.
    auto action = _acceptCallback;
    Hide();
    if (action) action();
}

void ConfirmationPopup::OnCancelButtonClick() {
    auto action = _cancelCallback;
    Hide();
    if (action) action();
}

void ConfirmationPopup::OnNativeBackButtonClick() {
    if (_isAcceptNativeBackButton)
        OnAcceptButtonClick();
    else
        OnCancelButtonClick();
}

void ConfirmationPopup::OnPopupBackgroundClick() {
    if (auto* input = filteredInputModule(); input && input->isFilterEnabled()) return;
    OnCancelButtonClick();
}

}  // namespace presentation
