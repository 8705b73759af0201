#pragma once
// A pick of one text among several. A tap opens nothing headless: it moves to
// the next option (wrapping), as a minimal list picker; code picks by index.
// The caption label, when set, shows the picked option's text.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Label;

class Dropdown : public Component, public IPointerClickHandler {
public:
    Ref<Label> captionText;
    UiEvent<int> onValueChanged;

    void Deserialize(SceneFields& fields) override;
    void OnPointerClick(const PointerEventData& data) override;

    const std::vector<std::string>& options() const { return options_; }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& options);
    // The picked index, -1 while there are no options.
    int value() const { return value_; }
    // Clamped into the options; raises onValueChanged when it changes.
    void SetValue(int value);
    // The picked option's text; empty without options.
    std::string selectedText() const;

private:
    void RefreshCaption();
    std::vector<std::string> options_;
    int value_ = -1;
};

}  // namespace platform
