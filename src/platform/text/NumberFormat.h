#pragma once
// Numbers as text with a culture's separators, and text back to numbers.
//
// Formats: "" or "G" (the shortest text that reads back as the same value),
// "N<d>" (grouped, d decimals, 2 when omitted), "F<d>" (d decimals, not
// grouped), "D<d>" (integers only: at least d digits), and patterns made of
// "0" (a digit always shown), "#" (a digit shown when significant), "," (group
// the integer part) and "." (the decimal point), such as "#,0", "#,0.00" or
// "0.#", with plain text before or after them. Rounding is half away from
// zero on the exact value (100.5 with "N0" is 101). A result that rounds to
// zero has no minus sign. An unknown format is a programmer's error
// (std::invalid_argument naming the format).
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct NumberFormatInfo {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    std::string negativeSign = "-";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    int groupSize = 3;
};

class NumberFormat {
public:
    static std::string Format(double value, std::string_view format, const NumberFormatInfo& info);
    template <std::integral I>
    static std::string Format(I value, std::string_view format, const NumberFormatInfo& info) {
        return FormatInteger(static_cast<int64_t>(value), format, info);
    }
    static std::string FormatInteger(int64_t value, std::string_view format, const NumberFormatInfo& info);

    // The default text of a number: the shortest digits that read back as the
    // same value of that type, in exponent form ("1E+20", "1E-07") when very
    // large or small.
    static std::string DefaultText(double value, const NumberFormatInfo& info);
    static std::string DefaultText(float value, const NumberFormatInfo& info);
    template <std::integral I>
    static std::string DefaultText(I value, const NumberFormatInfo& info) {
        return FormatInteger(static_cast<int64_t>(value), "D", info);
    }

    // Blanks around the text and a leading sign are allowed. Integers take
    // digits only; floats also take group separators in the integer part, the
    // decimal separator, an exponent and the NaN and infinity symbols.
    // Nothing when the text is not such a number (or the integer overflows).
    static std::optional<int32_t> TryParseInt32(std::string_view text, const NumberFormatInfo& info);
    static std::optional<float> TryParseFloat(std::string_view text, const NumberFormatInfo& info);
};

}  // namespace platform
