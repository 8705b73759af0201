#pragma once
// The rate-the-game prompt ("RatePopup"): a description (the farm economy
// writes the money threshold reached into "UI_RATE_DESC"), an accept button
// that opens the game's store page (GameSettings' URL_GOOGLE_PLAY), runs the
// accept action and hides the prompt, and a cancel button that only hides it.
// Disabling its object drops the accept action.
#include <memory>
#include <string>

#include "data/GameSettings.h"
#include "game/screens/GamePopups.h"
#include "platform/ui/Graphic.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace quorvanta {

class RatePopup : public presentation::QuorvantaBasicPopup, public IRatePopup {
public:
    platform::Ref<platform::Label> descriptionLabel;
    std::shared_ptr<corebase::GameSettings> _gameSettings;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnDisable() override;

    void SetDescriptionText(const std::string& text) override;
    void Show() override { QuorvantaBasicPopup::Show(); }
    void OnAcceptButtonClick();
    void OnCancelButtonClick() { Hide(); }
};

}  // namespace quorvanta
