#pragma once
// A message with one button ("LabelPopup"): a title and a description; accept
// hides it and then runs the accept action when one is set; the back key
// counts as accept; a tap on the background does nothing. Disabling its
// object drops the action and hides it at once.
#include <functional>
#include <string>

#include "platform/ui/Graphic.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace quorvanta {

class LabelPopup : public presentation::QuorvantaBasicPopup {
public:
    static constexpr const char* kMenuName = "LabelPopup";

    platform::Ref<platform::Label> title;
    platform::Ref<platform::Label> descriptionLabel;
    std::function<void()> _acceptCallback;

    void Deserialize(platform::SceneFields& fields) override;
    void OnDisable() override;

    void SetTitleText(const std::string& text);
    void SetDescriptionText(const std::string& text);
    void SetAcceptButtonCallback(std::function<void()> callback) { _acceptCallback = std::move(callback); }
    void OnAcceptButtonClick();
    void OnNativeBackButtonClick() override { OnAcceptButtonClick(); }
    void OnPopupBackgroundClick() override {}
};

}  // namespace quorvanta
