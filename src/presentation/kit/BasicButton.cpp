/*
 * Ties a button's clicks to its sound and callback, and its pointer events to two tweens. Start
 * and SetSuccessCallback can each attach the click sound, and _isSoundInitialized keeps Start from
 * adding it a second time. _isPressed follows the held pointer and _shownAsPressed the look on
 * display, so a tween starts only when the look changes.
 */
#include "presentation/kit/BasicButton.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace presentation {

void BasicButton::Deserialize(platform::SceneFields& fields) {
    fields.Ref("button", button);
    fields.Ref("label", label);
    fields.Ref("icon", icon);
    isBackButton = fields.Bool("isBackButton", isBackButton);
    clickSound = fields.String("clickSound", clickSound);
}

void BasicButton::Inject(kernel::DiContainer& container) {
    _musicSystem = container.TryResolve<IButtonSoundPlayer>();
}

void BasicButton::Start() {
    if (!button) button = gameObject()->GetComponent<platform::Button>();
    if (!_isSoundInitialized && button) button->onClick.AddListener(this, [this] { SoundClick(); });
    _isSoundInitialized = true;
}

void BasicButton::SoundClick() {
    if (_musicSystem) _musicSystem->PlayButtonClick(isBackButton, clickSound);
}

void BasicButton::RemoveCallbacks() { SetSuccessCallback(nullptr); }

void BasicButton::SetSuccessCallback(std::function<void()> callback) {
    _isSoundInitialized = true;
    if (!button) button = gameObject()->GetComponent<platform::Button>();
    if (!button) return;
    // Every earlier listener goes, so SoundClick has to be added again, and first, to sound before
    // the callback. A null callback leaves the sound alone.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, [this] { SoundClick(); });
    if (callback) button->onClick.AddListener(this, std::move(callback));
}

void BasicButton::SetPressedTween(platform::Tween tween) {
    // Setting the tween already held must not kill it, hence the comparison.
    if (_pressedTween.core() != tween.core()) _pressedTween.Kill();
    _pressedTween = std::move(tween);
}

void BasicButton::SetReleasedTween(platform::Tween tween) {
    if (_releasedTween.core() != tween.core()) _releasedTween.Kill();
    _releasedTween = std::move(tween);
}

void BasicButton::OnPointerDown(const platform::PointerEventData&) {
    _isPressed = true;
    PlayPressed();
}

void BasicButton::OnPointerUp(const platform::PointerEventData&) {
    _isPressed = false;
    PlayReleased();
}

void BasicButton::OnPointerEnter(const platform::PointerEventData&) {
    if (_isPressed) PlayPressed();
}

void BasicButton::OnPointerExit(const platform::PointerEventData&) {
    if (_isPressed) PlayReleased();
}

void BasicButton::PlayPressed() {
    if (_shownAsPressed) return;
    _shownAsPressed = true;
    if (_pressedTween) _pressedTween.Restart();
}

void BasicButton::PlayReleased() {
    // Press, slide out, release: the exit has already shown the released look, so the release
    // stops here and does not replay it.
    if (!_shownAsPressed) return;
    _shownAsPressed = false;
    if (_releasedTween) {
        _releasedTween.Restart();
    } else if (_pressedTween) {
        // Starting from the end gives a full reverse run even after a quick tap: a 0.2 s tween
        // released at 0.05 s jumps to 0.2 and plays back to 0.
        _pressedTween.Goto(_pressedTween.Duration());
        _pressedTween.PlayBackwards();
    }
}

}  // namespace presentation
