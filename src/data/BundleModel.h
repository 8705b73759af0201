#pragma once
// A downloadable asset bundle of the static game data (map "bundles"): its
// file name, the folder it is downloaded from, its version hash and checksum.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/DataRecord.h"
#include "platform/crypto/Hash128.h"

namespace corebase {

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
    std::optional<platform::Hash128> HASH() const { return platform::Hash128::Parse(hash); }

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
