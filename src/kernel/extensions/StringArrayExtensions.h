#pragma once
// Arrays of texts to arrays of enumeration values and numbers.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "kernel/extensions/StringExtensions.h"

namespace kernel {

class StringArrayExtensions {
public:
    // Each text by StringExtensions::ToEnum, with the enumeration's zero value as default.
    template <platform::NamedEnum E>
    static std::vector<E> ToEnum(std::span<const std::string> texts) {
        std::vector<E> out;
        out.reserve(texts.size());
        for (const auto& t : texts) out.push_back(StringExtensions::ToEnum<E>(std::string_view(t), E{}));
        return out;
    }

    // Each text parsed in the current culture; a text that is not a number is
    // the caller's error (std::invalid_argument naming the text).
    static std::vector<int32_t> ToIntegersArray(std::span<const std::string> texts);
    static std::vector<float> ToFloatArray(std::span<const std::string> texts);
};

}  // namespace kernel
