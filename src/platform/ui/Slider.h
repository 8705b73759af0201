#pragma once
// A value between a minimum and a maximum, shown as a bar. The optional fill
// object's right anchor follows the normalised value. Headless the value is
// set by code; dragging comes with the window backend.
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class RectTransform;

class Slider : public Component {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    UiEvent<float> onValueChanged;

    void Deserialize(SceneFields& fields) override;
    void Awake() override { UpdateFill(); }

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); raises
    // onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum (0 for an empty range).
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    void SetRange(float min, float max);

private:
    float Clamp(float value) const;
    void UpdateFill();
    float value_ = 0;
};

}  // namespace platform
