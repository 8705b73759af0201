/*
 * Holds a description and an accept action that lasts until the popup is disabled.
 */
#include "screens/LoginFailPopup.h"

#include "platform/scene/SceneFields.h"

namespace quorvanta {

void LoginFailPopup::Deserialize(platform::SceneFields& fields) {
    SplashPopup::Deserialize(fields);
    fields.Ref("descriptionLabel", descriptionLabel);
}

void LoginFailPopup::OnDisable() {
    acceptCallback = nullptr;
    SplashPopup::OnDisable();
}

void LoginFailPopup::SetDescriptionText(const std::string& text) {
    if (auto* label = descriptionLabel.Get()) label->SetText(text);
}

void LoginFailPopup::OnAcceptButtonClick() {
    Hide();
    // Runs a copy, so an action that replaces or clears acceptCallback does not destroy itself
    // while running.
    if (auto callback = acceptCallback) callback();
}

}  // namespace quorvanta
