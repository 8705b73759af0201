#pragma once
// The popup that asks a yes-or-no question (menu name "ConfirmationPopup"):
// a description, an accept and a cancel button with their labels, and the
// game's open and close sounds. Accept hides the popup and then runs the
// accept action, cancel hides it and then runs the cancel action (each only
// when set); a tap on the background counts as cancel; the back key counts
// as cancel, or as accept after SetAcceptAsNativeBackButton until
// SetCancelAsNativeBackButton or the popup's object is disabled, which also
// drops both actions and hides it at once.
#include <functional>
#include <string>

#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace presentation {

class ConfirmationPopup : public QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "ConfirmationPopup";

    platform::Ref<platform::Label> descriptionLabel;
    platform::Ref<platform::Label> acceptButtonLabel;
    platform::Ref<platform::Label> cancelButtonLabel;
    std::function<void()> _acceptCallback;
    std::function<void()> _cancelCallback;

    void Deserialize(platform::SceneFields& fields) override;
    void OnDisable() override;

    void SetDescriptionText(const std::string& text);
    void SetAcceptButtonText(const std::string& text);
    void SetCancelButtonText(const std::string& text);
    void SetAcceptButtonCallback(std::function<void()> callback) { _acceptCallback = std::move(callback); }
    void SetCancelButtonCallback(std::function<void()> callback) { _cancelCallback = std::move(callback); }
    void SetAcceptAsNativeBackButton() { _isAcceptNativeBackButton = true; }
    void SetCancelAsNativeBackButton() { _isAcceptNativeBackButton = false; }
    bool isAcceptNativeBackButton() const { return _isAcceptNativeBackButton; }

    void OnAcceptButtonClick();
    void OnCancelButtonClick();
    void OnNativeBackButtonClick() override;
    // As cancel, unless the input filter is on.
    void OnPopupBackgroundClick() override;

    const std::string& descriptionText() const { return description_; }
    const std::string& acceptButtonText() const { return accept_; }
    const std::string& cancelButtonText() const { return cancel_; }

private:
    std::string description_, accept_, cancel_;
    bool _isAcceptNativeBackButton = false;
};

}  // namespace presentation
