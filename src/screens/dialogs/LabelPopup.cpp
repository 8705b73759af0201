/*
 * Fills the popup's two texts and runs its accept action, which is dropped when the object is
 * disabled.
 */
#include "screens/dialogs/LabelPopup.h"

#include "platform/scene/SceneFields.h"

namespace quorvanta {

void LabelPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("title", title);
    fields.Ref("descriptionLabel", descriptionLabel);
}

void LabelPopup::OnDisable() {
    _acceptCallback = nullptr;
    QuorvantaBasicPopup::OnDisable();
}

void LabelPopup::SetTitleText(const std::string& text) {
    if (auto* l = title.Get()) l->SetText(text);
}

void LabelPopup::SetDescriptionText(const std::string& text) {
    if (auto* l = descriptionLabel.Get()) l->SetText(text);
}

void LabelPopup::OnAcceptButtonClick() {
    // Copied before Hide, because hiding can disable the object and OnDisable clears the stored
    // action.
    auto action = _acceptCallback;
    Hide();
    if (action) action();
}

}  // namespace quorvanta
