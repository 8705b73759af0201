/*
 * Stands in for a person at an immediate-mode GUI: queued inputs go in, and a list of the drawn
 * elements comes out. Press, Type, SetToggle and SetSlider queue inputs; Pass runs the GUI, whose
 * drawing calls record elements through Add and fetch matching inputs through Take. Controls
 * without a caption are matched by the labels drawn before them. Texts, Has, Find and FieldText
 * read the last finished pass, so a queued input has no effect until the next Pass.
 */
#include "platform/testing/ScriptedGui.h"

#include <algorithm>
#include <utility>

#include "platform/gui/ImmediateGuiPass.h"

namespace platform {

void ScriptedGui::Pass() {
    drawing_.clear();
    depth_ = 0;
    lastLabel_.clear();
    labelBefore_.clear();
    ImmediateGuiPass::Current().Run(*this);
    // Swapped in only after the run, so queries made while drawing still see the previous pass.
    elements_ = std::move(drawing_);
    drawing_.clear();
    // A scripted scroll position holds for one pass, for whichever scroll views are drawn in it.
    scroll_.reset();
}

void ScriptedGui::Press(const std::string& caption) { inputs_.push_back({Kind::Button, caption, {}, 0}); }
void ScriptedGui::Type(const std::string& label, const std::string& text) {
    inputs_.push_back({Kind::TextField, label, text, 0});
}
void ScriptedGui::SetToggle(const std::string& label, bool value) {
    inputs_.push_back({Kind::Toggle, label, {}, value ? 1.0f : 0.0f});
}
void ScriptedGui::SetSlider(const std::string& label, float value) { inputs_.push_back({Kind::Slider, label, {}, value}); }

std::vector<std::string> ScriptedGui::Texts(Kind kind) const {
    std::vector<std::string> out;
    for (const auto& e : elements_)
        if (e.kind == kind) out.push_back(e.text);
    return out;
}

bool ScriptedGui::Has(Kind kind, const std::string& text) const { return Find(kind, text) != nullptr; }

const ScriptedGui::Element* ScriptedGui::Find(Kind kind, const std::string& text) const {
    auto it = std::find_if(elements_.begin(), elements_.end(),
                           [&](const Element& e) { return e.kind == kind && e.text == text; });
    return it == elements_.end() ? nullptr : &*it;
}

std::optional<std::string> ScriptedGui::FieldText(const std::string& label) const {
    // The field must directly follow its label; even a Space between them gives none. Writing i +
    // 1 < size avoids size - 1, which would wrap round on an empty list.
    for (size_t i = 0; i + 1 < elements_.size(); ++i)
        if (elements_[i].kind == Kind::Label && elements_[i].text == label && elements_[i + 1].kind == Kind::TextField)
            return elements_[i + 1].text;
    return std::nullopt;
}

bool ScriptedGui::inputPending() const { return !inputs_.empty(); }

ScriptedGui::Element& ScriptedGui::Add(Kind kind, std::string text) {
    Element e;
    e.kind = kind;
    e.text = std::move(text);
    e.depth = depth_;
    drawing_.push_back(std::move(e));
    return drawing_.back();
}

// Removes the oldest matching input, so two presses of one caption need two draws of that button.
// An input that matches nothing stays queued for later passes, and inputPending shows it.
std::optional<ScriptedGui::Input> ScriptedGui::Take(Kind kind, const std::string& key) {
    auto it = std::find_if(inputs_.begin(), inputs_.end(), [&](const Input& in) { return in.kind == kind && in.key == key; });
    if (it == inputs_.end()) return std::nullopt;
    Input in = *it;
    inputs_.erase(it);
    return in;
}

void ScriptedGui::BeginArea(Rect area) {
    // Added before the depth grows: an outermost area has depth 0 and its contents 1.
    Add(Kind::Area, {}).area = area;
    ++depth_;
}

void ScriptedGui::BeginHorizontal(const std::string& style) {
    Add(Kind::Horizontal, style);
    ++depth_;
}

void ScriptedGui::BeginVertical(const std::string& style) {
    Add(Kind::Vertical, style);
    ++depth_;
}

Vector2 ScriptedGui::BeginScrollView(Vector2 position, float width, float height) {
    Element& e = Add(Kind::ScrollView, {});
    e.width = width;
    e.height = height;
    ++depth_;
    return scroll_.value_or(position);
}

void ScriptedGui::Space(float pixels) { Add(Kind::Space, {}).width = pixels; }

void ScriptedGui::Label(const std::string& text, float width) {
    Add(Kind::Label, text).width = width;
    // Keeps the last two labels: after "Volume" and "0.5", labelBefore_ is "Volume" and lastLabel_
    // is "0.5".
    labelBefore_ = std::exchange(lastLabel_, text);
}

void ScriptedGui::Box(const std::string& text, float minHeight, float height) {
    Element& e = Add(Kind::Box, text);
    e.minHeight = minHeight;
    e.height = height;
}

bool ScriptedGui::Button(const std::string& text, float width) {
    Element& e = Add(Kind::Button, text);
    e.width = width;
    e.alignment = skin().button.alignment;
    return Take(Kind::Button, text).has_value();
}

std::string ScriptedGui::TextField(const std::string& text) {
    auto in = Take(Kind::TextField, lastLabel_);
    std::string result = in ? in->text : text;
    // Records the text passed in, not the typed one, which shows once the caller passes it back in
    // a later pass.
    Add(Kind::TextField, text);
    return result;
}

bool ScriptedGui::Toggle(bool value) {
    auto in = Take(Kind::Toggle, lastLabel_);
    Add(Kind::Toggle, {}).value = value ? 1.0f : 0.0f;
    return in ? in->value != 0 : value;
}

float ScriptedGui::HorizontalSlider(float value, float minValue, float maxValue) {
    // Tries the label before last first, for a slider whose name is followed by a label with its
    // value, then the nearest label.
    auto in = Take(Kind::Slider, labelBefore_);
    if (!in) in = Take(Kind::Slider, lastLabel_);
    Add(Kind::Slider, {}).value = value;
    // Scripted values are held to the range: 12 on a slider from 0 to 10 returns 10.
    return in ? std::clamp(in->value, minValue, maxValue) : value;
}

}  // namespace platform
