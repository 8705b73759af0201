#pragma once
// The popup that asks a yes-or-no question (menu name "ConfirmationPopup"):
// a description, an accept and a cancel button with their labels. Accept
// hides the popup and then runs acceptCallback; cancel hides it and runs
// cancelCallback when one is set. The back key closes it like a background
// tap, or, after SetCancelAsNativeBackButton, like its cancel button. Its
// actions are cleared when it is disabled.
#include <functional>
#include <string>

#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "presentation/PopupMenu.h"

namespace presentation {

class ConfirmationPopup : public PopupMenu {
public:
    static constexpr const char* kMenuName = "ConfirmationPopup";

    platform::Ref<platform::Label> descriptionLabel;
    platform::Ref<platform::Label> acceptButtonLabel;
    platform::Ref<platform::Label> cancelButtonLabel;
    std::function<void()> acceptCallback;
    std::function<void()> cancelCallback;

    void Deserialize(platform::SceneFields& fields) override;
    void OnDisable() override;

    void SetDescriptionText(const std::string& text);
    void SetAcceptButtonText(const std::string& text);
    void SetCancelButtonText(const std::string& text);
    // The back key acts as the cancel button until the popup is disabled.
    void SetCancelAsNativeBackButton() { cancelAsNativeBack_ = true; }
    bool isCancelNativeBackButton() const { return cancelAsNativeBack_; }

    void OnAcceptButtonClick();
    void OnCancelButtonClick();
    void OnNativeBackButtonClick() override;

    const std::string& descriptionText() const { return description_; }
    const std::string& acceptButtonText() const { return accept_; }
    const std::string& cancelButtonText() const { return cancel_; }

private:
    std::string description_, accept_, cancel_;
    bool cancelAsNativeBack_ = false;
};

}  // namespace presentation
