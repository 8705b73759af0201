/*
 * Keeps the option texts and the picked index, and copies the picked text to the caption whenever
 * either is changed. Taps and picks from code meet in SetValue, the one place that raises
 * onValueChanged; clearing or adding options moves the index silently.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/scene/SceneFields.h"
#include "platform/ui/Graphic.h"

namespace platform {

void Dropdown::Deserialize(SceneFields& fields) {
    fields.Ref("captionText", captionText);
    AddOptions(fields.Strings("options"));
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    // With three options, index 2 goes to (2 + 1) % 3 = 0. A single option maps to itself and
    // raises nothing.
    if (!options_.empty()) SetValue((value_ + 1) % static_cast<int>(options_.size()));
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = -1;
    RefreshCaption();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    if (value_ < 0 && !options_.empty()) value_ = 0;
    RefreshCaption();
}

void Dropdown::SetValue(int value) {
    if (options_.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    if (value == value_) return;
    value_ = value;
    RefreshCaption();
    onValueChanged.Invoke(value_);
}

std::string Dropdown::selectedText() const { return value_ >= 0 ? options_[value_] : std::string(); }

void Dropdown::RefreshCaption() {
    if (auto* label = captionText.Get()) label->text = selectedText();
}

}  // namespace platform
