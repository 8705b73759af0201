/*
 * Opens the store page on accept, runs the accept action and then hides the prompt.
 */
#include "screens/dialogs/RatePopup.h"

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

void RatePopup::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicPopup::Deserialize(fields);
    fields.Ref("descriptionLabel", descriptionLabel);
}

void RatePopup::Inject(kernel::DiContainer& container) {
    QuorvantaBasicPopup::Inject(container);
    // A container without settings leaves those already held in place.
    if (auto settings = container.TryResolve<corebase::GameSettings>()) _gameSettings = settings;
}

void RatePopup::OnDisable() {
    OnAccept = nullptr;
    QuorvantaBasicPopup::OnDisable();
}

void RatePopup::SetDescriptionText(const std::string& text) {
    if (auto* l = descriptionLabel.Get()) l->SetText(text);
}

void RatePopup::OnAcceptButtonClick() {
    if (_gameSettings)
        platform::UrlOpener::Current().Open(_gameSettings->URL_GOOGLE_PLAY);
    else
        platform::Log::Error("RatePopup: no game settings to take the store page from");
    // Runs before Hide, since OnDisable clears OnAccept. The copy also lets the action replace or
    // clear OnAccept while it is running.
    auto action = OnAccept;
    if (action) action();
    Hide();
}

}  // namespace quorvanta
