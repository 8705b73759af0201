/*
 * Turns the wait popup's icon each update and lets other code show or hide the popup through a
 * menu provider, without holding a pointer to it.
 */
#include "screens/dialogs/WaitPopup.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"
#include "presentation/MenuProvider.h"
#include "presentation/NativeBackButtonController.h"

namespace quorvanta {

void WaitPopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("descriptionLabel", descriptionLabel);
    fields.Object("loadingIconTransform", [this](platform::GameObject* o) { loadingIconTransform = o; });
}

void WaitPopup::Update() {
    // Scaling by the frame time keeps the speed the same at any frame rate: a frame of 0.02 s
    // turns the icon by 100 * 0.02 = 2 degrees.
    if (auto* icon = loadingIconTransform.Get())
        icon->transform.localEulerAngles.z -= LOADING_ROTATION_SPEED * platform::Engine::Current().deltaTime();
}

void WaitPopup::SetDescriptionText(const std::string& text) {
    if (auto* l = descriptionLabel.Get()) l->SetText(text);
}

void WaitPopup::OnNativeBackButtonClick() { presentation::NativeBackButtonController::ShowQuitAlert(); }

void WaitPopup::ShowPurchaseWait(presentation::MenuProvider* provider) {
    if (!provider) return;
    // The work sits in a callback because the popup may have to be loaded first; a null popup is
    // ignored. The text is set before the popup shows.
    provider->GetMenu<WaitPopup>(kMenuName, [](WaitPopup* popup) {
        if (!popup) return;
        popup->SetDescriptionText(platform::LocalizationService::Get().GetText("ME_WAIT_PURCHASE_DESC", "MESSAGES"));
        popup->Show();
    });
}

void WaitPopup::HideWait(presentation::MenuProvider* provider) {
    if (auto* popup = provider ? provider->GetMenuNow<WaitPopup>(kMenuName) : nullptr) popup->Hide();
}

}  // namespace quorvanta
