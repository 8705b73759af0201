/*
 * Shared behaviour of the splash popups: scene data supplies the sound names, Inject the player,
 * and the two animation hooks play the sounds.
 */
#include "screens/SplashPopup.h"

#include <sstream>

#include "platform/scene/SceneFields.h"
#include "presentation/NativeBackButtonController.h"
#include "presentation/kit/QuorvantaBasicPopup.h"

namespace quorvanta {

std::string VersionText(const corebase::GameSettings* settings) {
    std::ostringstream text;
    // Without settings a default-constructed GameSettings supplies the version.
    text << 'v' << (settings ? settings->APP_VERSION : corebase::GameSettings().APP_VERSION);
    return text.str();
}

void SplashPopup::Deserialize(platform::SceneFields& fields) {
    BasicMenu::Deserialize(fields);
    // The member's present value is the fallback when the scene has no such key.
    openSound = fields.String("openSound", openSound);
    closeSound = fields.String("closeSound", closeSound);
}

void SplashPopup::Inject(kernel::DiContainer& container) {
    BasicMenu::Inject(container);
    _musicSystem = container.TryResolve<presentation::IUISoundPlayer>();
}

void SplashPopup::OnInAnimationStart() {
    // Both names are passed, the common one first; choosing between them is left to the player.
    // Without a player the popup opens silently.
    if (_musicSystem) _musicSystem->PlayUISound(presentation::QuorvantaBasicPopup::kDefaultOpenSound, openSound);
}

void SplashPopup::OnOutAnimationStart() {
    if (_musicSystem) _musicSystem->PlayUISound(presentation::QuorvantaBasicPopup::kDefaultCloseSound, closeSound);
}

void SplashPopup::OnNativeBackButtonClick() { presentation::NativeBackButtonController::ShowQuitAlert(); }

}  // namespace quorvanta
