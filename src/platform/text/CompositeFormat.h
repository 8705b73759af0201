#pragma once
// Composite formatting: "{0}", "{1}" ... in a format text replaced by the
// texts of the arguments; "{{" and "}}" stand for single braces.
//
//   platform::Format("{0}/{1}", 3, 10)  ->  "3/10"
//
// Format texts often come from outside (localisation sheets), so a bad one
// never throws: a placeholder whose index has no argument, or a brace that
// opens or closes nothing, stays in the result as written and is logged as a
// warning.
#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>

#include "platform/text/CultureInfo.h"
#include "platform/text/NumberFormat.h"

namespace platform {

std::string FormatComposite(std::string_view format, std::span<const std::string> args);

// An argument's text: numbers in the current culture's default form, booleans as "True" or "False".
inline std::string ArgText(std::string_view s) {
    return std::string(s);
}
inline std::string ArgText(const char* s) {
    return s ? std::string(s) : std::string();
}
inline std::string ArgText(const std::string& s) {
    return s;
}
inline std::string ArgText(bool b) {
    return b ? "True" : "False";
}
inline std::string ArgText(char c) {
    return std::string(1, c);
}
template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) std::string ArgText(I value) {
    return NumberFormat::DefaultText(value, CultureInfo::CurrentCulture().numberFormat);
}
inline std::string ArgText(double value) {
    return NumberFormat::DefaultText(value, CultureInfo::CurrentCulture().numberFormat);
}
inline std::string ArgText(float value) {
    return NumberFormat::DefaultText(value, CultureInfo::CurrentCulture().numberFormat);
}

template <typename... A>
std::string Format(std::string_view format, const A&... args) {
    const std::array<std::string, sizeof...(A)> texts{ArgText(args)...};
    return FormatComposite(format, texts);
}

}  // namespace platform
