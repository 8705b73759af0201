#pragma once
// The bundle provider's sources over the data layer: bundle descriptors from
// the static game data's "bundles" map, and strings from the device's
// preference store.
#include <memory>

#include "data/IGameStaticModel.h"
#include "platform/device/PreferenceStore.h"
#include "presentation/assets/BundleSources.h"

namespace presentation {

class StaticModelBundleSource : public IBundleModelSource {
public:
    explicit StaticModelBundleSource(std::shared_ptr<corebase::IGameStaticModel> staticModel)
        : staticModel_(std::move(staticModel)) {}
    // None when the data lacks the bundle (the lookup reports it) or when its
    // hash or checksum does not read (logged).
    std::optional<BundleDescriptor> GetBundleModel(const std::string& bundleName) override;

private:
    std::shared_ptr<corebase::IGameStaticModel> staticModel_;
};

class PreferenceStoreReader : public IPreferenceReader {
public:
    explicit PreferenceStoreReader(std::shared_ptr<platform::IPreferenceStore> store) : store_(std::move(store)) {}
    std::string GetString(const std::string& key, const std::string& defaultValue) override {
        return store_->GetString(key, defaultValue);
    }

private:
    std::shared_ptr<platform::IPreferenceStore> store_;
};

}  // namespace presentation
