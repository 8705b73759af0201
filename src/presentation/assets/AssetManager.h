#pragma once
// The game's one asset provider: a chain of downloaded bundles, then the
// sprite atlas (the built-in "SpriteAtlas", when it exists), then the built-in
// resources. The first provider that has an asset answers.
#include <memory>
#include <string>

#include "kernel/bus/MessageBus.h"
#include "kernel/di/Lifecycle.h"
#include "presentation/assets/BundleSources.h"
#include "presentation/assets/FromAtlasProvider.h"
#include "presentation/assets/FromBundleProvider.h"
#include "presentation/assets/FromResourcesFolderProvider.h"
#include "presentation/assets/IAssetProvider.h"

namespace presentation {

class AssetManager : public IAssetProvider, public kernel::IDisposable, public IProvideFromAtlas {
public:
    AssetManager(std::shared_ptr<kernel::IMessageBus> bus, std::shared_ptr<IBundleModelSource> staticModel,
                 std::shared_ptr<IPreferenceReader> preferences);
    ~AssetManager() override;

    using IAssetProvider::ProvideResourceByName;
    platform::Object* ProvideResourceByName(const platform::AssetType& type, const std::string& name, bool closeBundle,
                                            CleanType cleanType) override;
    bool UnloadResource(const std::string& name) override;
    void Dispose() override;
    // From the atlas (the built-in resources when the atlas lacks it); none without an atlas.
    platform::Sprite* ProvideSpriteFromAtlasByName(const std::string& name) override;

    AssetProvider* nextProvider = nullptr;  // the head of the chain
    std::unique_ptr<FromResourcesFolderProvider> resourcesProvider;
    std::unique_ptr<FromBundleProvider> bundleProvider;
    std::unique_ptr<FromAtlasProvider> atlasProvider;

private:
    std::shared_ptr<kernel::IMessageBus> bus;
    std::shared_ptr<IBundleModelSource> staticModel;
};

}  // namespace presentation
