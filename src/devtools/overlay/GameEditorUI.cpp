/*
 * Builds the pages' widgets from the immediate-mode GUI: a field draws itself and returns the
 * value after this pass's input, which the caller stores and passes in again next time. The number
 * fields turn the value into text, draw it, drop foreign characters, parse the rest and fall back
 * to the old value when that fails. The groups a widget opens are closed before it returns, except
 * in StartCollapse, whose three groups stay open until EndCollapse. Button alignment is shared
 * skin state, so a widget that sets it to the left puts it back to the centre.
 */
#include "devtools/overlay/GameEditorUI.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "devtools/overlay/GameEditor.h"
#include "platform/gui/ImmediateGui.h"

namespace devtools {
namespace {

using platform::GuiSkin;
using platform::ImmediateGui;
using platform::TextAnchor;

void Separator(float minHeight, float height) { GameEditorUI::Gui().Box({}, minHeight, height); }

// Looks at characters, not at their places: "1a2" becomes "12", but "1-2" passes whole and is left
// for the parser to refuse.
std::string Keep(const std::string& text, bool point) {
    std::string kept;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-' || (point && c == '.')) kept += c;
    return kept;
}

}  // namespace

platform::ImmediateGui& GameEditorUI::Gui() { return ImmediateGui::Current(); }

void GameEditorUI::SeparatorWide() { Separator(16, 10); }
void GameEditorUI::SeparatorMedium() { Separator(10, 8); }
void GameEditorUI::SeparatorThin() { Separator(6, 4); }

std::string GameEditorUI::TextField(const std::string& label, const std::optional<std::string>& val) {
    Gui().BeginHorizontal();
    Gui().Label(label);
    std::string text = Gui().TextField(val.value_or(std::string()));
    Gui().EndHorizontal();
    return text;
}

std::optional<int> GameEditorUI::ParseInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "1-2" would read as 1 without
    // the check against the end. A number too large for an int comes back as an error.
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> GameEditorUI::ParseFloat(const std::string& text) {
    float value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    // from_chars also reads "inf" and "nan" as floats, hence the finite check.
    if (error != std::errc() || at != end || text.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

int GameEditorUI::IntField(const std::string& label, int val) {
    Gui().BeginHorizontal();
    Gui().Label(label);
    std::string text = Gui().TextField(std::to_string(val));
    Gui().EndHorizontal();
    // A cleared box or a lone "-" holds no number, so the old value is returned.
    return ParseInt(Keep(text, false)).value_or(val);
}

std::string GameEditorUI::FormatFloat(float value) {
    char buffer[64];
    // The longest float takes a sign, 39 digits, the point and 7 decimals, which fits the buffer.
    // The steps below turn "2.0000000" into "2.0" and "0.5000000" into ".5"; one digit is always
    // kept after the point.
    std::snprintf(buffer, sizeof buffer, "%.7f", static_cast<double>(value));
    std::string text = buffer;
    while (text.size() > 1 && text.back() == '0' && text[text.size() - 2] != '.') text.pop_back();
    // No digit before the point when the whole part is zero.
    if (text.rfind("0.", 0) == 0) text.erase(0, 1);
    else if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
    // A tiny negative such as -0.00000001 rounds to "-0.0000000" and arrives here as "-.0".
    if (text == "-.0") text = ".0";
    return text;
}

float GameEditorUI::FloatField(const std::string& label, float val) {
    Gui().BeginHorizontal();
    Gui().Label(label);
    std::string text = Gui().TextField(FormatFloat(val));
    Gui().EndHorizontal();
    return ParseFloat(Keep(text, true)).value_or(val);
}

bool GameEditorUI::Toggle(const std::string& label, bool val) {
    Gui().BeginHorizontal();
    Gui().Label(label);
    bool result = Gui().Toggle(val);
    Gui().EndHorizontal();
    return result;
}

// Opens a box, a row inside it that is indented by 12, and a column for the contents. The arrow is
// drawn from the flag passed in, so after a press it turns only in the next pass, while the
// returned flag already tells the caller whether to draw the contents.
bool GameEditorUI::StartCollapse(const std::string& label, bool open) {
    const std::string caption = (open ? "\u25BC " : "\u25B7 ") + label;
    Gui().BeginVertical(GuiSkin::kBox);
    Gui().skin().button.alignment = TextAnchor::MiddleLeft;
    bool pressed = Gui().Button(caption);
    Gui().skin().button.alignment = TextAnchor::MiddleCenter;
    Gui().BeginHorizontal();
    Gui().Space(12);
    Gui().BeginVertical();
    return pressed ? !open : open;
}

void GameEditorUI::EndCollapse() {
    // Closed from the inside out: the contents' column, the indented row, the box.
    Gui().EndVertical();
    Gui().EndHorizontal();
    Gui().EndVertical();
}

int GameEditorUI::ListPicker(const std::string& label, int curPick, const std::vector<std::string>& enumNames,
                             bool& isOpen) {
    const int count = static_cast<int>(enumNames.size());
    int current = curPick >= 0 && curPick < count ? curPick : 0;
    Gui().BeginVertical(GuiSkin::kBox);
    Gui().BeginHorizontal();
    Gui().Label(label);
    if (Gui().Button(count > 0 ? enumNames[static_cast<size_t>(current)] : std::string())) isOpen = !isOpen;
    Gui().EndHorizontal();
    if (isOpen) {
        Gui().skin().button.alignment = TextAnchor::MiddleLeft;
        // The new pick is held apart until the loop ends, so the " > " mark stays on the old one
        // and the remaining names are still drawn in the pass of the press.
        int picked = current;
        for (int i = 0; i < count; ++i) {
            Gui().BeginHorizontal();
            Gui().Label(i == current ? " > " : " - ");
            if (Gui().Button(enumNames[static_cast<size_t>(i)])) {
                isOpen = false;
                picked = i;
            }
            Gui().EndHorizontal();
        }
        current = picked;
        Gui().skin().button.alignment = TextAnchor::MiddleCenter;
    }
    Gui().EndVertical();
    return current;
}

std::string GameEditorUI::ListPicker(const std::string& label, const std::string& curPickString,
                                     const std::vector<std::string>& enumNames, bool& isOpen) {
    // A name that is not in the list falls back to the first one; of equal names the first match
    // counts.
    int index = 0;
    for (size_t i = 0; i < enumNames.size(); ++i)
        if (enumNames[i] == curPickString) {
            index = static_cast<int>(i);
            break;
        }
    int picked = ListPicker(label, index, enumNames, isOpen);
    // With no names the index picker returns 0, which would read past the end of the empty list.
    return enumNames.empty() ? std::string() : enumNames[static_cast<size_t>(picked)];
}

std::string GameEditorUI::FormatSlider(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    return buffer;
}

float GameEditorUI::Slider(const std::string& label, float val, float minVal, float maxVal) {
    Gui().BeginVertical(GuiSkin::kBox);
    Gui().BeginHorizontal();
    Gui().Label(label);
    float width = 0;
    // The number gets a fifth of the page's width, 50 of the default 250; the width stays 0
    // without a live overlay that has a selected layout.
    if (GameEditor* host = GameEditor::instance(); host && host->settings && host->settings->currentPlatformSettings())
        width = 0.2f * static_cast<float>(host->settings->menuWidth());
    Gui().Label(FormatSlider(val), width);
    Gui().EndHorizontal();
    float result = Gui().HorizontalSlider(val, minVal, maxVal);
    Gui().EndVertical();
    return result;
}

bool GameEditorUI::BackButton() {
    if (!Gui().Button("Back")) return false;
    // The pop happens at once, while the calling page is still drawing, so the caller must still
    // close its own groups afterwards.
    if (GameEditor* host = GameEditor::instance()) host->PopMenu();
    return true;
}

}  // namespace devtools
