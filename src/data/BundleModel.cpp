#include "data/BundleModel.h"

#include <charconv>

namespace corebase {

std::optional<Hash128> Hash128::Parse(std::string_view text) {
    Hash128 h;
    if (text.size() != 2 * h.bytes.size()) return std::nullopt;
    for (size_t i = 0; i < h.bytes.size(); ++i) {
        const char* pair = text.data() + 2 * i;
        auto [end, ec] = std::from_chars(pair, pair + 2, h.bytes[i], 16);
        if (ec != std::errc() || end != pair + 2) return std::nullopt;
    }
    return h;
}

std::string Hash128::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        out += kHex[b >> 4];
        out += kHex[b & 0x0f];
    }
    return out;
}

BundleModel::BundleModel(std::string bundleName, std::string url, std::string versionHash, std::string crc)
    : name(std::move(bundleName)), hash(std::move(versionHash)), url_(std::move(url)), crc_(std::move(crc)) {}

std::optional<uint32_t> BundleModel::CRC() const {
    uint32_t value = 0;
    const char* end = crc_.data() + crc_.size();
    auto [ptr, ec] = std::from_chars(crc_.data(), end, value);
    if (ec != std::errc() || ptr != end || crc_.empty()) return std::nullopt;
    return value;
}

}  // namespace corebase
