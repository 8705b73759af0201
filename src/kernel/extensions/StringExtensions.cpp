/*
 * Text helpers that work byte by byte and return new strings, leaving their input alone. ToUpper
 * and ToLower also supply the second and third spellings that ToEnum tries.
 */
#include "kernel/extensions/StringExtensions.h"

#include <cctype>

namespace kernel {
namespace {

// The cast is needed because the cctype functions are undefined for negative char values other
// than EOF.
bool IsUpper(char c) {
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}
bool IsLower(char c) {
    return std::islower(static_cast<unsigned char>(c)) != 0;
}
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string StringExtensions::ToDashSeparated(std::string_view text) {
    if (text.size() <= 1) return std::string(text);
    std::string out(1, text.front());
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        const char c = text[i];
        // White space never counts as lower case, so "my Test" gets one "_" and gives "my_Test".
        if ((IsUpper(c) && IsLower(text[i - 1])) || IsSpace(c)) out += '_';
        if (!IsSpace(c)) out += c;
    }
    out += text.back();
    return out;
}

std::string StringExtensions::ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string StringExtensions::ToLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string StringExtensions::FileNameWithoutExtension(std::string_view path) {
    const auto slash = path.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Without a dot the search gives npos, and substr then keeps the whole name.
    return std::string(name.substr(0, name.find_last_of('.')));
}

}  // namespace kernel
