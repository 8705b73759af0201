/*
 * Adds sounds to the base popup's show and hide animations, through a player resolved at
 * injection. Each hook runs the base step first, then passes the default name along with the
 * popup's own, leaving the choice to the player.
 */
#include "presentation/kit/QuorvantaBasicPopup.h"

#include "platform/scene/SceneFields.h"

namespace presentation {

void QuorvantaBasicPopup::Deserialize(platform::SceneFields& fields) {
    PopupMenu::Deserialize(fields);
    openSound = fields.String("openSound", openSound);
    closeSound = fields.String("closeSound", closeSound);
}

void QuorvantaBasicPopup::Inject(kernel::DiContainer& container) {
    PopupMenu::Inject(container);
    // Optional: without a bound player the popup works silently.
    _musicSystem = container.TryResolve<IUISoundPlayer>();
}

void QuorvantaBasicPopup::OnPopupInAnimationStart() {
    PopupMenu::OnPopupInAnimationStart();
    if (_musicSystem) _musicSystem->PlayUISound(kDefaultOpenSound, openSound);
}

void QuorvantaBasicPopup::OnPopupOutAnimationStart() {
    PopupMenu::OnPopupOutAnimationStart();
    if (_musicSystem) _musicSystem->PlayUISound(kDefaultCloseSound, closeSound);
}

}  // namespace presentation
