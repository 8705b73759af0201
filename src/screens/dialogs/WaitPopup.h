#pragma once
// The blocking wait indicator ("WaitPopup"): a description and an icon that
// turns by 100 degrees a second while it shows; a tap on the background does
// nothing and the back key asks whether to quit the game.
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace presentation {
class MenuProvider;
}

namespace quorvanta {

class WaitPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "WaitPopup";
    static constexpr float LOADING_ROTATION_SPEED = 100;  // degrees per second

    platform::Ref<platform::Label> descriptionLabel;
    platform::Ref<platform::GameObject> loadingIconTransform;

    void Deserialize(platform::SceneFields& fields) override;
    void Update() override;
    void SetDescriptionText(const std::string& text);
    void OnNativeBackButtonClick() override;
    void OnPopupBackgroundClick() override {}

    // Shows the provider's wait popup with "ME_WAIT_PURCHASE_DESC" of "MESSAGES" (loaded when needed).
    static void ShowPurchaseWait(presentation::MenuProvider* provider);
    // Hides it when it is loaded.
    static void HideWait(presentation::MenuProvider* provider);
};

}  // namespace quorvanta
