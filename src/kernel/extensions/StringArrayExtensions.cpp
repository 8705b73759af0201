/*
 * Both conversions share ParseAll and differ only in the parser and the wording of the error. The
 * result keeps the order and length of the input, so an empty input gives an empty vector.
 */
#include "kernel/extensions/StringArrayExtensions.h"

#include <stdexcept>

#include "platform/text/CultureInfo.h"
#include "platform/text/NumberFormat.h"

namespace kernel {
namespace {

template <typename N, typename Parse>
std::vector<N> ParseAll(std::span<const std::string> texts, Parse parse, const char* what) {
    const auto& numbers = platform::CultureInfo::CurrentCulture().numberFormat;
    std::vector<N> out;
    out.reserve(texts.size());
    for (const auto& t : texts) {
        auto v = parse(t, numbers);
        // The first bad text ends the whole conversion and the numbers already parsed are dropped.
        if (!v) throw std::invalid_argument("\"" + t + "\" is not " + what);
        out.push_back(*v);
    }
    return out;
}

}  // namespace

std::vector<int32_t> StringArrayExtensions::ToIntegersArray(std::span<const std::string> texts) {
    return ParseAll<int32_t>(texts, platform::NumberFormat::TryParseInt32, "a 32-bit integer");
}

std::vector<float> StringArrayExtensions::ToFloatArray(std::span<const std::string> texts) {
    return ParseAll<float>(texts, platform::NumberFormat::TryParseFloat, "a number");
}

}  // namespace kernel
