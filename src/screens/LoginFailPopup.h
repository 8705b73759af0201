#pragma once
// The splash screen's screen for a lost connection: a description and an
// accept button whose action runs after the popup has hidden; the back key
// asks whether to quit (SplashPopup, with its sounds). Disabling the popup
// hides it at once and drops the action.
#include <functional>
#include <string>

#include "platform/ui/Graphic.h"
#include "screens/SplashPopup.h"

namespace quorvanta {

class LoginFailPopup : public SplashPopup {
public:
    platform::Ref<platform::Label> descriptionLabel;
    std::function<void()> acceptCallback;

    void Deserialize(platform::SceneFields& fields) override;
    void OnDisable() override;

    void SetDescriptionText(const std::string& text);
    void SetAcceptButtonCallback(std::function<void()> callback) { acceptCallback = std::move(callback); }
    // The accept button: hides the popup, then runs the action.
    void OnAcceptButtonClick();
};

}  // namespace quorvanta
