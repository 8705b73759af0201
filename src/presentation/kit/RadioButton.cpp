/*
 * Keeps the selected state of one button in a group and plays the matching tween. Clicks reach the
 * group through the base button's success callback, which forwards this button to the stored radio
 * callback.
 */
#include "presentation/kit/RadioButton.h"

#include "platform/scene/SceneFields.h"

namespace presentation {
namespace {

void Replace(platform::Tween& held, platform::Tween tween) {
    // Setting the tween already held must not kill it, as it is the one about to be stored.
    if (held.core() != tween.core()) held.Kill();
    held = std::move(tween);
}

}  // namespace

void RadioButton::Deserialize(platform::SceneFields& fields) {
    BasicButton::Deserialize(fields);
    isSelected = fields.Bool("isSelected", isSelected);
    index = fields.Int("index", index);
}

void RadioButton::OnDisable() { _radioButtonCallback = nullptr; }

void RadioButton::SetRadioButtonCallback(OnRadioButtonClick callback) {
    _radioButtonCallback = std::move(callback);
    // The stored callback is read at click time, so after OnDisable has cleared it a click does
    // nothing until a new one is set.
    SetSuccessCallback([this] {
        if (_radioButtonCallback) _radioButtonCallback(this);
    });
}

void RadioButton::Select() {
    isSelected = true;
    if (_selectedTween) _selectedTween.Restart();
}

void RadioButton::Deselect() {
    isSelected = false;
    if (_deselectedTween) {
        _deselectedTween.Restart();
    } else if (_selectedTween) {
        // Jumps to the end first, so the backward run always covers the full duration, even if the
        // selected tween was stopped partway.
        _selectedTween.Goto(_selectedTween.Duration());
        _selectedTween.PlayBackwards();
    }
}

void RadioButton::SetSelectedTween(platform::Tween tween) { Replace(_selectedTween, std::move(tween)); }
void RadioButton::SetDeselectedTween(platform::Tween tween) { Replace(_deselectedTween, std::move(tween)); }

}  // namespace presentation
