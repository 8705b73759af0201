#pragma once
// The splash screen's screen for a lost connection: a description and an
// accept button whose action runs after the popup has hidden. Disabling the
// popup hides it at once and drops the action.
#include <functional>
#include <string>

#include "platform/ui/Graphic.h"
#include "presentation/BasicMenu.h"

namespace quorvanta {

class LoginFailPopup : public presentation::BasicMenu {
public:
    platform::Ref<platform::Label> descriptionLabel;
    std::function<void()> acceptCallback;

    void Deserialize(platform::SceneFields& fields) override;
    void OnDisable() override;

    void SetDescriptionText(const std::string& text);
    void SetAcceptButtonCallback(std::function<void()> callback) { acceptCallback = std::move(callback); }
    // The accept button: hides the popup, then runs the action.
    void OnAcceptButtonClick();
    void OnNativeBackButtonClick() override;
};

}  // namespace quorvanta
