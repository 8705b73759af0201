/*
 * Builds the result in one pass from left to right, copying plain text and replacing numbered
 * placeholders. Argument texts are appended and not scanned again, so braces inside an argument
 * come out unchanged.
 */
#include "platform/text/CompositeFormat.h"

#include "platform/core/Log.h"

namespace platform {
namespace {

void Warn(std::string_view format, std::string_view problem) {
    Log::Warning("#Format# " + std::string(problem) + " in format text \"" + std::string(format) + "\"");
}

}  // namespace

std::string FormatComposite(std::string_view format, std::span<const std::string> args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}')
                ++i;
            else
                Warn(format, "A closing brace without an opening one");
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        // Without a closing brace the inside stays empty, which the check below counts as
        // malformed.
        const size_t close = format.find('}', i + 1);
        const std::string_view inside =
            close == std::string_view::npos ? std::string_view() : format.substr(i + 1, close - i - 1);
        size_t index = 0;
        // Six digits at most keep the index below 1,000,000, so the sum cannot overflow. Signs,
        // spaces and forms like "{0:N2}" are malformed.
        const bool valid = !inside.empty() && inside.size() <= 6 &&
                           inside.find_first_not_of("0123456789") == std::string_view::npos;
        if (valid)
            for (char d : inside) index = index * 10 + static_cast<size_t>(d - '0');
        if (!valid || index >= args.size()) {
            Warn(format, valid ? "A placeholder without an argument" : "A malformed placeholder");
            if (close == std::string_view::npos) {
                // Only the brace is consumed, so the text after it is still scanned.
                out += '{';
                continue;
            }
            // Copies the whole placeholder and jumps past it; otherwise its closing brace would be
            // warned about as a stray one.
            out += format.substr(i, close - i + 1);
            i = close;
            continue;
        }
        out += args[index];
        i = close;
    }
    return out;
}

}  // namespace platform
