#pragma once
// The widgets the overlay's pages draw with, inside a page's DrawEditor:
// each lays itself out in the current group, takes the value to show and
// returns it after this pass's input. They keep nothing between passes: the
// caller keeps every value and every open flag. Each StartCollapse is
// followed in the same pass, whatever it returned, by one EndCollapse.
#include <optional>
#include <string>
#include <vector>

namespace platform {
class ImmediateGui;
}

namespace devtools {

class GameEditorUI {
public:
    // The GUI of the pass that runs.
    static platform::ImmediateGui& Gui();

    static void SeparatorWide();
    static void SeparatorMedium();
    static void SeparatorThin();

    static std::string TextField(const std::string& label, const std::optional<std::string>& val);
    // Characters other than digits and the minus sign are dropped; text
    // that is then no 32-bit number leaves the value as it was.
    static int IntField(const std::string& label, int val);
    // Shown as "#.0######"; characters other than digits, the point and the
    // minus sign are dropped; text that is then no number leaves the value.
    static float FloatField(const std::string& label, float val);
    static bool Toggle(const std::string& label, bool val);

    // The section's header, "▼ " or "▷ " and the label; returns the open
    // flag after this pass (flipped when the header was pressed).
    static bool StartCollapse(const std::string& label, bool open);
    static void EndCollapse();

    // A picker over the names (at least one); an index out of the list picks the first.
    static int ListPicker(const std::string& label, int curPick, const std::vector<std::string>& enumNames,
                          bool& isOpen);
    static std::string ListPicker(const std::string& label, const std::string& curPickString,
                                  const std::vector<std::string>& enumNames, bool& isOpen);
    static float Slider(const std::string& label, float val, float minVal, float maxVal);
    // "Back": goes back on the live overlay's page stack; true when pressed.
    static bool BackButton();

    // The texts the fields show.
    static std::string FormatFloat(float value);  // "#.0######"
    static std::string FormatSlider(float value);  // "0.000"
    static std::optional<int> ParseInt(const std::string& text);
    static std::optional<float> ParseFloat(const std::string& text);
};

}  // namespace devtools
