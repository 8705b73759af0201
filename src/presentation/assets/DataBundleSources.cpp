/*
 * Adapts the static game data's bundle records to the descriptors the bundle provider loads from.
 */
#include "presentation/assets/DataBundleSources.h"

#include "platform/core/Log.h"

namespace presentation {

std::optional<BundleDescriptor> StaticModelBundleSource::GetBundleModel(const std::string& bundleName) {
    auto model = staticModel_->GetBundleModel(bundleName);
    if (!model) return std::nullopt;
    auto hash = model->HASH();
    auto crc = model->CRC();
    // Both values must read before a descriptor is made, so a partly read record never reaches the
    // loader. If both fail, the message names the hash.
    if (!hash || !crc) {
        platform::Log::Error("#AssetManager# The bundle " + bundleName + " of the game data has an unreadable " +
                             (hash ? "crc" : "hash") + "; it is not downloaded");
        return std::nullopt;
    }
    return BundleDescriptor{model->URL(), *hash, *crc};
}

}  // namespace presentation
