/*
 * Builds the provider chain and forwards requests to its head. The links hold plain pointers to
 * each other while this object owns them, so they live and end together. Disposal detaches the
 * head, after which general requests get null and unloads get false.
 */
#include "presentation/assets/AssetManager.h"

#include "platform/core/Log.h"

namespace presentation {

namespace {
const char* kNoAtlas = "#AssetManager# Atlas is not created!";
}

// Builds the chain from its tail, since each link needs the next one's pointer and the atlas
// itself is loaded through the built-in resources. Without an atlas, the bundle link points
// straight at the resources.
AssetManager::AssetManager(std::shared_ptr<kernel::IMessageBus> messageBus,
                           std::shared_ptr<IBundleModelSource> bundleModels,
                           std::shared_ptr<IPreferenceReader> preferences)
    : bus(std::move(messageBus)), staticModel(std::move(bundleModels)) {
    resourcesProvider = std::make_unique<FromResourcesFolderProvider>();
    Atlas* atlas = resourcesProvider->ProvideResourceByName<Atlas>("SpriteAtlas", false, CleanType::MANUAL);
    AssetProvider* afterBundles = resourcesProvider.get();
    if (atlas) {
        // Setup must run before the first request: GetSprite reads the look-up table, which stays
        // empty until then.
        atlas->Setup();
        atlasProvider = std::make_unique<FromAtlasProvider>(atlas, resourcesProvider.get());
        afterBundles = atlasProvider.get();
    } else {
        platform::Log::Error(kNoAtlas);
    }
    bundleProvider = std::make_unique<FromBundleProvider>(this->bus, this->staticModel, std::move(preferences), afterBundles);
    nextProvider = bundleProvider.get();
}

AssetManager::~AssetManager() { Dispose(); }

platform::Object* AssetManager::ProvideResourceByName(const platform::AssetType& type, const std::string& name,
                                                      bool closeBundle, CleanType cleanType) {
    return nextProvider ? nextProvider->ProvideResourceByName(type, name, closeBundle, cleanType) : nullptr;
}

bool AssetManager::UnloadResource(const std::string& name) { return nextProvider && nextProvider->UnloadResource(name); }

// Starts at the atlas link, so a bundle holding an asset of the same name is not consulted here.
platform::Sprite* AssetManager::ProvideSpriteFromAtlasByName(const std::string& name) {
    if (!atlasProvider) {
        platform::Log::Error(kNoAtlas);
        return nullptr;
    }
    return atlasProvider->ProvideResourceByName<platform::Sprite>(name, false, CleanType::MANUAL);
}

// The destructor calls this too, so it has to bear running a second time after an explicit
// Dispose.
void AssetManager::Dispose() {
    if (resourcesProvider) resourcesProvider->Dispose();
    if (bundleProvider) bundleProvider->Dispose();
    nextProvider = nullptr;
}

}  // namespace presentation
