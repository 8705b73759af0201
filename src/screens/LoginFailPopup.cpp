#include "screens/LoginFailPopup.h"

#include "platform/scene/SceneFields.h"
#include "presentation/NativeBackButtonController.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace quorvanta {

void LoginFailPopup::Deserialize(platform::SceneFields& fields) {
    BasicMenu::Deserialize(fields);
    fields.Ref("descriptionLabel", descriptionLabel);
    openSound = fields.String("openSound", openSound);
    closeSound = fields.String("closeSound", closeSound);
}

void LoginFailPopup::Inject(kernel::DiContainer& container) {
    BasicMenu::Inject(container);
    _musicSystem = container.TryResolve<presentation::IUISoundPlayer>();
}

void LoginFailPopup::OnInAnimationStart() {
    if (_musicSystem) _musicSystem->PlayUISound(presentation::QuorvantaBasicPopup::kDefaultOpenSound, openSound);
}

void LoginFailPopup::OnOutAnimationStart() {
    if (_musicSystem) _musicSystem->PlayUISound(presentation::QuorvantaBasicPopup::kDefaultCloseSound, closeSound);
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
