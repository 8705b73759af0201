#pragma once
// Money, earnings, seeds and capacities as short texts: below 100 million a
// number is shown whole (with group separators); from there it is scaled to
// millions, billions ... septendecillions with a short suffix ("M", "B", ...)
// or a localised long name, and from 1e57 on it is the one localised text
// "CM_A_LOT". The number and its unit come back separately so that a screen
// can style them apart.
#include <array>
#include <string>
#include <string_view>

namespace quorvanta {

class ExtensionsUtil {
public:
    // The declared type of a unit; the values passed around are the table
    // indexes (0 = million ... 17 = a lot) and -1 for no unit.
    enum class UNIT {
        NONE, MILLION, BILLION, TRILLION, QUADRILLION, QUINTILLION, SEXTILLION, SEPTILLION, OCTILLION, NONILLION,
        DECILLION, UNDECILLION, DUODECILLION, TREDECILLION, QUATTORDECILLION, QUINDECILLION, SEXDECILLION,
        SEPTENDECILLION, A_LOT, MAX_UNIT
    };
    static constexpr int kNoUnit = -1;
    static constexpr int kALot = 17;
    static constexpr std::array<std::string_view, 18> shortNames{
        "M", "B", "T", "q", "Q", "s", "S", "o", "N", "d", "U", "D", "Td", "qd", "Qd", "sd", "Sd", "[X]"};
    // Keys of the sheet "COMMON"; the plural is the key followed by "S".
    static constexpr std::array<std::string_view, 18> longNameKeys{
        "CM_MILLION",      "CM_BILLION",       "CM_TRILLION",         "CM_QUADRILLION",   "CM_QUINTILLION",
        "CM_SEXTILLION",   "CM_SEPTILLION",    "CM_OCTILLION",        "CM_NONILLION",     "CM_DECILLION",
        "CM_UNDECILLION",  "CM_DUODECILLION",  "CM_TREDECILLION",     "CM_QUATTORDECILLION", "CM_QUINDECILLION",
        "CM_SEXDECILLION", "CM_SEPTENDECILLION", "CM_A_LOT"};

    // Appends the number (the scaled value, or the whole value for unit -1)
    // to the text and sets the unit text.
    using UnitStep = void (*)(std::string& text, std::string& unitText, double value, int unit);

    static std::string ToShortUnit(double value, std::string& unit);
    // The number, a blank and the short unit name.
    static std::string ToShortUnit(double value);
    static std::string ToShortNoDecimalsInUnit(double value, std::string& unit);
    static std::string ToShortNeverDecimalsInUnit(double value, std::string& unit);
    static std::string ToShortNoDecimalsUnit(double value, std::string& unit);
    static std::string ToLongUnit(double value, std::string& unit);
    static std::string ToLongNoDecimalsUnit(double value, std::string& unit);
    static std::string ToPerSecondUnit(double value, std::string& unit);
    static std::string ToNoDecimalsPerMinuteUnit(double value, std::string& unit);
    static std::string ToNoDecimalsNoUnit(double value);

    static std::string GetUnitShortName(double unitValue, int unit);
    // The localised long name, its plural when the value is not exactly 1.
    static std::string GetUnitLongName(double unitValue, int unit);

    // The common algorithm: the step formats the number and the unit.
    static std::string ProcessUnit(double value, std::string& unitText, UnitStep step);

    // A developer check: logs every format of 59 values at error level.
    static void TestUnits();
};

// A double formatted with a numeric format in the device's culture, or with
// blanks as group separators.
class DoubleExtensions {
public:
    static std::string ToDotSeparated(double value, std::string_view format = "N0");
    static std::string ToSpaceSeparated(double value, std::string_view format = "#,0");
};

}  // namespace quorvanta
