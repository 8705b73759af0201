/*
 * Fills the version label as the opening animation starts, and serves the store button from the
 * game settings that Inject resolved.
 */
#include "screens/ForceUpdatePopup.h"

#include "platform/core/Log.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

void ForceUpdatePopup::Deserialize(platform::SceneFields& fields) {
    SplashPopup::Deserialize(fields);
    fields.Ref("versionLabel", versionLabel);
}

void ForceUpdatePopup::Inject(kernel::DiContainer& container) {
    SplashPopup::Inject(container);
    _gameSettings = container.TryResolve<corebase::GameSettings>();
}

void ForceUpdatePopup::OnInAnimationStart() {
    SplashPopup::OnInAnimationStart();
    // VersionText accepts null, so the label gets a version even when no settings were resolved.
    if (auto* label = versionLabel.Get()) label->SetText(VersionText(_gameSettings.get()));
}

void ForceUpdatePopup::OnAcceptButtonClick() {
    // The settings are the only source of the address, so without them a click just logs.
    if (_gameSettings)
        platform::UrlOpener::Current().Open(_gameSettings->URL_GOOGLE_PLAY);
    else
        platform::Log::Error("ForceUpdatePopup: no game settings to take the store page from");
}

}  // namespace quorvanta
