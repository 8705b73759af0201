#pragma once
// A downloadable asset bundle of the static game data (map "bundles"): its
// file name, the folder it is downloaded from, its version hash and checksum.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/DataRecord.h"

namespace corebase {

// A 128-bit version hash, written as 32 hexadecimal digits.
struct Hash128 {
    std::array<uint8_t, 16> bytes{};
    bool operator==(const Hash128&) const = default;
    // 32 hexadecimal digits in either case; none for any other text.
    static std::optional<Hash128> Parse(std::string_view text);
    // 32 lower-case hexadecimal digits.
    std::string ToString() const;
};

class BundleModel : public DataRecord {
public:
    std::string name;
    std::string hash;  // 32 hexadecimal digits
    std::string gameVersion;
    int size = 0;
    int priority = 0;

    BundleModel() = default;
    BundleModel(std::string name, std::string url, std::string hash, std::string crc);

    // `url` + "/" + `name`, also when `url` already ends with "/".
    std::string URL() const { return url_ + "/" + name; }
    // `crc` read as an unsigned 32-bit decimal number; none when it is not one.
    std::optional<uint32_t> CRC() const;
    // `hash` read as a 128-bit hash; none when it is not one.
    std::optional<Hash128> HASH() const { return Hash128::Parse(hash); }

    template <typename V>
    void Visit(V& v) {
        v("name", name);
        v("url", url_);
        v("hash", hash);
        v("crc", crc_);
        v("gameVersion", gameVersion);
        v("size", size);
        v("priority", priority);
    }

private:
    std::string url_;
    std::string crc_;
};

}  // namespace corebase
