/*
 * Turns an amount into a number text and a separate unit text along one shared path. Each unit
 * converter hands ProcessUnit a step function; ProcessUnit picks the unit, scales the value and
 * calls the step at most once, and the step writes both texts through references. The steps differ
 * only in decimals, in short, long or no unit names, and in a rate suffix. Nothing is kept between
 * calls.
 */
#include "game/model/ExtensionsUtil.h"

#include <cmath>

#include "kernel/extensions/IntExtensions.h"
#include "platform/core/Log.h"
#include "platform/text/Localization.h"
#include "platform/text/NumberFormat.h"

namespace quorvanta {

namespace {

// Units start at a million, but scaling starts a hundred times higher, so a text in millions
// begins at 100: 99,999,999 stays whole and 100,000,000 becomes 100 M.
constexpr double kFirstScaled = 1e8;

std::string Formatted(double value, std::string_view format) {
    return platform::NumberFormat::Format(value, format, kernel::IntExtensions::GetCurrentCultureInfo().numberFormat);
}

// The scaled number is shown in single precision.
std::string Scaled(double value, std::string_view format) {
    return Formatted(static_cast<double>(static_cast<float>(value)), format);
}

std::string Small(double value) { return Formatted(value, value < 100 && value != std::floor(value) ? "N2" : "N0"); }

void ShortStep(std::string& text, std::string& unitText, double value, int unit) {
    text += unit == ExtensionsUtil::kNoUnit ? Small(value) : Scaled(value, "N3");
    unitText = unit == ExtensionsUtil::kNoUnit ? "" : ExtensionsUtil::GetUnitShortName(value, unit);
}

void ShortNoDecimalsInUnitStep(std::string& text, std::string& unitText, double value, int unit) {
    text += unit == ExtensionsUtil::kNoUnit ? Small(value) : Scaled(value, "N0");
    unitText = unit == ExtensionsUtil::kNoUnit ? "" : ExtensionsUtil::GetUnitShortName(value, unit);
}

// Unlike ShortNoDecimalsInUnitStep, this rounds small fractions too: 12.4 gives 12, not 12.40.
void ShortNoDecimalsStep(std::string& text, std::string& unitText, double value, int unit) {
    text += unit == ExtensionsUtil::kNoUnit ? Formatted(value, "N0") : Scaled(value, "N0");
    unitText = unit == ExtensionsUtil::kNoUnit ? "" : ExtensionsUtil::GetUnitShortName(value, unit);
}

void LongStep(std::string& text, std::string& unitText, double value, int unit) {
    text += unit == ExtensionsUtil::kNoUnit ? Small(value) : Scaled(value, "N3");
    // The name gets the same single-precision value as the number, so a double a hair above 1 that
    // becomes 1 as a float takes the singular; 1.0004 is shown as 1.000 but takes the plural.
    unitText = unit == ExtensionsUtil::kNoUnit ? "" : ExtensionsUtil::GetUnitLongName(static_cast<float>(value), unit);
}

void LongNoDecimalsStep(std::string& text, std::string& unitText, double value, int unit) {
    text += unit == ExtensionsUtil::kNoUnit ? Formatted(value, "N0") : Scaled(value, "N0");
    unitText = unit == ExtensionsUtil::kNoUnit ? "" : ExtensionsUtil::GetUnitLongName(static_cast<float>(value), unit);
}

void PerSecondStep(std::string& text, std::string& unitText, double value, int unit) {
    text += unit == ExtensionsUtil::kNoUnit ? Small(value) : Scaled(value, "N3");
    // The suffix stays even without a unit, so for 50 the unit text is just /sec.
    unitText = (unit == ExtensionsUtil::kNoUnit ? "" : ExtensionsUtil::GetUnitShortName(value, unit)) + "/sec";
}

void PerMinuteStep(std::string& text, std::string& unitText, double value, int unit) {
    text += unit == ExtensionsUtil::kNoUnit ? Formatted(value, "N0") : Scaled(value, "N0");
    unitText = (unit == ExtensionsUtil::kNoUnit ? "" : ExtensionsUtil::GetUnitShortName(value, unit)) + "/min";
}

void NoUnitStep(std::string& text, std::string& unitText, double value, int unit) {
    text += unit == ExtensionsUtil::kNoUnit ? Formatted(value, "N0") : Scaled(value, "N0");
    unitText.clear();
}

}  // namespace

std::string ExtensionsUtil::ProcessUnit(double value, std::string& unitText, UnitStep step) {
    std::string text;
    unitText.clear();
    if (value < kFirstScaled) {
        step(text, unitText, value, kNoUnit);
        return text;
    }
    double u = value / 1e6;
    int k = 0;
    // Stops at 17, the last table index, even for infinity. 2.5e9 starts as 2500 with k 0 and ends
    // as 2.5 with k 1. The unit is fixed before rounding, so 999.6 million without decimals reads
    // 1,000 M.
    while (u >= 1000 && k <= 16) {
        u = u / 1000;
        ++k;
    }
    // The step is skipped here, so the unit text stays empty, without /sec or /min either.
    if (k == kALot) return platform::LocalizationService::Get().GetText(longNameKeys[kALot], "COMMON");
    step(text, unitText, u, k);
    return text;
}

std::string ExtensionsUtil::ToShortUnit(double value, std::string& unit) { return ProcessUnit(value, unit, ShortStep); }

std::string ExtensionsUtil::ToShortUnit(double value) {
    std::string unit;
    std::string text = ToShortUnit(value, unit);
    // The blank is added even when the unit is empty, so texts below 100 million end in a blank.
    return text + " " + unit;
}

std::string ExtensionsUtil::ToShortNoDecimalsInUnit(double value, std::string& unit) {
    return ProcessUnit(value, unit, ShortNoDecimalsInUnitStep);
}

std::string ExtensionsUtil::ToShortNeverDecimalsInUnit(double value, std::string& unit) {
    return ProcessUnit(value, unit, ShortNoDecimalsStep);
}

std::string ExtensionsUtil::ToShortNoDecimalsUnit(double value, std::string& unit) {
    return ProcessUnit(value, unit, ShortNoDecimalsStep);
}

std::string ExtensionsUtil::ToLongUnit(double value, std::string& unit) { return ProcessUnit(value, unit, LongStep); }

std::string ExtensionsUtil::ToLongNoDecimalsUnit(double value, std::string& unit) {
    return ProcessUnit(value, unit, LongNoDecimalsStep);
}

std::string ExtensionsUtil::ToPerSecondUnit(double value, std::string& unit) {
    return ProcessUnit(value, unit, PerSecondStep);
}

std::string ExtensionsUtil::ToNoDecimalsPerMinuteUnit(double value, std::string& unit) {
    return ProcessUnit(value, unit, PerMinuteStep);
}

std::string ExtensionsUtil::ToNoDecimalsNoUnit(double value) {
    std::string unit;
    return ProcessUnit(value, unit, NoUnitStep);
}

std::string ExtensionsUtil::GetUnitShortName(double /*unitValue*/, int unit) {
    if (unit < 0 || unit > kALot) return "";
    return std::string(shortNames[static_cast<size_t>(unit)]);
}

std::string ExtensionsUtil::GetUnitLongName(double unitValue, int unit) {
    // kNoUnit and indexes past the table give an empty name; the check has to precede the cast to
    // an unsigned index.
    if (unit < 0 || unit > kALot) return "";
    std::string key(longNameKeys[static_cast<size_t>(unit)]);
    if (unitValue != 1) key += "S";
    return platform::LocalizationService::Get().GetText(key, "COMMON");
}

void ExtensionsUtil::TestUnits() {
    double v = 0.011;
    for (int i = 0; i < 59; ++i) {
        std::string unit;
        std::string line = "unitValue: " + platform::NumberFormat::DefaultText(v, platform::NumberFormatInfo{});
        // The outer + reads unit by reference after the inner call has set it, so each text is
        // followed by its own unit.
        line += ", short: " + ToShortUnit(v, unit) + unit;
        line += ", nodecimals: " + ToShortNoDecimalsUnit(v, unit) + unit;
        line += ", perSec: " + ToPerSecondUnit(v, unit) + unit;
        line += ", long: " + ToLongUnit(v, unit) + unit;
        line += ", noDecimalsNoUnit: " + ToNoDecimalsNoUnit(v);
        platform::Log::Error(line);
        // Fills every decimal place with a digit: 0.011, 0.121, 1.221 and so on, up to about
        // 1.2e56 in the septendecillions.
        v = v * 10 + 0.011;
    }
}

std::string DoubleExtensions::ToDotSeparated(double value, std::string_view format) {
    return Formatted(value, format);
}

std::string DoubleExtensions::ToSpaceSeparated(double value, std::string_view format) {
    return platform::NumberFormat::Format(value, format, kernel::IntExtensions::GetSpaceFormat());
}

}  // namespace quorvanta
