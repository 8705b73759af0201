#pragma once
// A kit button that belongs to a group: it knows its position, whether it is
// the selected one, and tells its group when clicked. Selecting and
// deselecting play their tweens (without a deselected tween the selected one
// runs backwards from its end). Disabling it drops the group's callback.
#include <functional>

#include "presentation/kit/BasicButton.h"

namespace presentation {

class RadioButton : public BasicButton {
public:
    using OnRadioButtonClick = std::function<void(RadioButton*)>;

    bool isSelected = false;
    int index = 0;

    void Deserialize(platform::SceneFields& fields) override;
    void OnDisable() override;

    void SetIndex(int newIndex) { index = newIndex; }
    // The click (after the click sound) calls the callback with this button.
    void SetRadioButtonCallback(OnRadioButtonClick callback);
    bool hasRadioButtonCallback() const { return static_cast<bool>(_radioButtonCallback); }

    void Select();
    void Deselect();
    // Each kills the tween held before.
    void SetSelectedTween(platform::Tween tween);
    void SetDeselectedTween(platform::Tween tween);

protected:
    OnRadioButtonClick _radioButtonCallback;
    platform::Tween _selectedTween, _deselectedTween;
};

}  // namespace presentation
