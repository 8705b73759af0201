#pragma once
// The immediate-mode GUI headless, for tests: each pass records what was
// drawn, in order, with its group depth, and plays the input scripted before
// it: a press of the button of a caption, a text typed into the field after
// a label, a toggle or slider set. Scripted input is used once, by the first
// widget it matches in the next pass that draws one.
//
//   platform::ScriptedGui gui;
//   gui.Pass();                       // draws, records
//   gui.Press("Echo"); gui.Pass();    // that pass's "Echo" button returns true
#include <optional>
#include <string>
#include <vector>

#include "platform/gui/ImmediateGui.h"

namespace platform {

class ScriptedGui final : public ImmediateGui {
public:
    enum class Kind { Area, Horizontal, Vertical, ScrollView, Space, Label, Box, Button, TextField, Toggle, Slider };

    struct Element {
        Kind kind = Kind::Label;
        std::string text;  // caption, label, field text; a group's style
        int depth = 0;     // groups and areas it lies in
        Rect area;         // areas
        float width = 0, height = 0, minHeight = 0;  // as given
        float value = 0;                             // toggles (0 or 1) and sliders
        TextAnchor alignment = TextAnchor::MiddleCenter;  // buttons: the skin's at the time
    };

    // Runs the engine's GUI pass with this GUI.
    void Pass();

    // Scripted input for the next pass.
    void Press(const std::string& caption);
    // The text field drawn after the label `label` (in the same row) gets `text`.
    void Type(const std::string& label, const std::string& text);
    void SetToggle(const std::string& label, bool value);
    // The slider under the row of that label (its label, then the value's).
    void SetSlider(const std::string& label, float value);
    // Every scroll view of the next pass is moved to that position.
    void ScrollTo(Vector2 position) { scroll_ = position; }

    // What the last pass drew.
    const std::vector<Element>& elements() const { return elements_; }
    std::vector<std::string> Texts(Kind kind) const;
    bool Has(Kind kind, const std::string& text) const;
    // The first element of that kind and text; null when none.
    const Element* Find(Kind kind, const std::string& text) const;
    // The text of the field after that label; none without one.
    std::optional<std::string> FieldText(const std::string& label) const;
    // Whether scripted input is still waiting for its widget.
    bool inputPending() const;

    void BeginArea(Rect area) override;
    void EndArea() override { --depth_; }
    void BeginHorizontal(const std::string& style = {}) override;
    void EndHorizontal() override { --depth_; }
    void BeginVertical(const std::string& style = {}) override;
    void EndVertical() override { --depth_; }
    Vector2 BeginScrollView(Vector2 position, float width, float height) override;
    void EndScrollView() override { --depth_; }
    void Space(float pixels) override;
    void Label(const std::string& text, float width = 0) override;
    void Box(const std::string& text, float minHeight = 0, float height = 0) override;
    bool Button(const std::string& text, float width = 0) override;
    std::string TextField(const std::string& text) override;
    bool Toggle(bool value) override;
    float HorizontalSlider(float value, float minValue, float maxValue) override;

private:
    struct Input {
        Kind kind;
        std::string key;  // caption or label
        std::string text;
        float value = 0;
    };
    Element& Add(Kind kind, std::string text);
    // The scripted input for a widget of `kind` after the last label; taken from the script.
    std::optional<Input> Take(Kind kind, const std::string& key);

    std::vector<Element> elements_, drawing_;
    std::vector<Input> inputs_;
    std::optional<Vector2> scroll_;
    std::string lastLabel_, labelBefore_;  // the last two labels drawn
    int depth_ = 0;
};

}  // namespace platform
