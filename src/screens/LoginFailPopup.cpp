#include "screens/LoginFailPopup.h"

#include "platform/scene/SceneFields.h"
#include "presentation/NativeBackButtonController.h"

namespace quorvanta {

void LoginFailPopup::Deserialize(platform::SceneFields& fields) {
    BasicMenu::Deserialize(fields);
    fields.Ref("descriptionLabel", descriptionLabel);
}

void LoginFailPopup::OnDisable() {
    acceptCallback = nullptr;
    BasicMenu::OnDisable();
}

void LoginFailPopup::SetDescriptionText(const std::string& text) {
    if (auto* label = descriptionLabel.Get()) label->SetText(text);
}

void LoginFailPopup::OnAcceptButtonClick() {
    Hide();
    if (auto callback = acceptCallback) callback();
}

void LoginFailPopup::OnNativeBackButtonClick() { presentation::NativeBackButtonController::ShowQuitAlert(); }

}  // namespace quorvanta
