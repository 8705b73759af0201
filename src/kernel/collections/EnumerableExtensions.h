#pragma once
// Sequences as one readable text, and disposing of every element.
#include <string>
#include <string_view>

#include "kernel/extensions/ToText.h"

namespace kernel {

class EnumerableExtensions {
public:
    // The elements' texts joined by the separator ("a, b, c"); an empty sequence gives empty text.
    template <typename Sequence>
    static std::string ToReadableString(const Sequence& sequence, std::string_view separator) {
        std::string out;
        for (const auto& e : sequence) {
            out += ToText(e);
            out += separator;
        }
        if (separator.empty()) return out;
        const size_t last = out.rfind(separator);
        return last == std::string::npos ? out : out.substr(0, last);
    }

    // Calls Dispose on every element in order (through the pointer for pointer elements).
    template <typename Sequence>
    static void Dispose(Sequence& sequence) {
        for (auto& e : sequence) {
            if constexpr (requires { e->Dispose(); }) {
                if (e) e->Dispose();
            } else {
                e.Dispose();
            }
        }
    }
};

}  // namespace kernel
