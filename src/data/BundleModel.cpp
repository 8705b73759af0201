/*
 * Builds a bundle record from four strings and parses its checksum text only when asked.
 */
#include "data/BundleModel.h"

#include <charconv>

namespace corebase {

BundleModel::BundleModel(std::string bundleName, std::string url, std::string versionHash, std::string crc)
    : name(std::move(bundleName)), hash(std::move(versionHash)), url_(std::move(url)), crc_(std::move(crc)) {}

std::optional<uint32_t> BundleModel::CRC() const {
    uint32_t value = 0;
    const char* end = crc_.data() + crc_.size();
    auto [ptr, ec] = std::from_chars(crc_.data(), end, value);
    // Parsing stops at the first non-digit, so "12a" fails on ptr != end, and "4294967296" fails
    // with an out-of-range error.
    if (ec != std::errc() || ptr != end || crc_.empty()) return std::nullopt;
    return value;
}

}  // namespace corebase
