#pragma once
// What the bundle provider reads of the data layer: the descriptor of a
// downloadable bundle from the static game data, and the device preference
// that names the bundle holding an asset (stored under the asset's name when
// the bundles are downloaded). The static model and the preference store
// implement these where they are bound.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/crypto/Hash128.h"

namespace presentation {

// A bundle's address with its version hash and CRC.
struct BundleDescriptor {
    std::string URL;
    platform::Hash128 HASH;
    uint32_t CRC = 0;
};

class IBundleModelSource {
public:
    virtual ~IBundleModelSource() = default;
    // The descriptor of the bundle of that name; none when the data has no such bundle.
    virtual std::optional<BundleDescriptor> GetBundleModel(const std::string& bundleName) = 0;
};

class IPreferenceReader {
public:
    virtual ~IPreferenceReader() = default;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
};

}  // namespace presentation
