/*
 * Keeps a value within a range and mirrors it in the fill object's anchors. Setters pass through
 * Clamp, then update the fill, and SetValue alone notifies listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneFields.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Slider::Deserialize(SceneFields& fields) {
    minValue = fields.Float("minValue", minValue);
    maxValue = fields.Float("maxValue", maxValue);
    wholeNumbers = fields.Bool("wholeNumbers", wholeNumbers);
    // Read after the range and wholeNumbers, which Clamp uses: 50 in a 0 to 100 range would
    // otherwise be cut to the default maximum of 1.
    value_ = Clamp(fields.Float("value", value_));
    fields.Ref("fillRect", fillRect);
}

float Slider::Clamp(float value) const {
    // The bounds may be given in reverse, while std::clamp requires low before high.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    value = std::clamp(value, lo, hi);
    return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    float clamped = Clamp(value);
    if (clamped == value_) return;
    // Stored and drawn before the event, so listeners that read the slider see the new value.
    value_ = clamped;
    UpdateFill();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    UpdateFill();
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float value) { SetValue(minValue + (maxValue - minValue) * value); }

void Slider::SetRange(float min, float max) {
    minValue = min;
    maxValue = max;
    SetValue(value_);
    // SetValue returns early if the value stays the same, yet its share of the range may differ: 5
    // goes from 0.5 in 0 to 10 to 0.25 in 0 to 20.
    UpdateFill();
}

void Slider::UpdateFill() {
    if (auto* fill = fillRect.Get()) {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = normalizedValue();
    }
}

}  // namespace platform
