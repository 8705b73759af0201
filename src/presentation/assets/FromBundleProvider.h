#pragma once
// The head of the chain: assets of downloaded bundles. An asset's bundle is
// the preference stored under the asset's lower-case name; the bundle's
// address, hash and CRC come from the static data. Names are looked up in
// lower case; the providers after this one get the caller's name unchanged.
//
// Open bundles are counted per bundle: every asset handed out with
// closeBundle false counts one, every UnloadResource of one of its assets
// releases one, and at zero the bundle is unloaded with its assets. Assets
// asked for with ON_EXIT_SCENE are released when ExitSceneEvent comes, once.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "platform/assets/AssetBundle.h"
#include "presentation/assets/AssetProvider.h"
#include "presentation/assets/BundleSources.h"
#include "presentation/assets/ExitSceneEvent.h"

namespace platform {
class IPreferenceStore;
}

namespace presentation {

struct BundleData {
    platform::Ref<platform::AssetBundle> bundle;
    int assetsCount = 0;  // assets handed out and not yet released
};

class FromBundleProvider : public AssetProvider {
public:
    FromBundleProvider(std::shared_ptr<kernel::IMessageBus> bus, std::shared_ptr<IBundleModelSource> gameModel,
                       std::shared_ptr<IPreferenceReader> preferences, AssetProvider* next);
    ~FromBundleProvider() override;

    // What a bundle download records for this provider to find its assets by:
    // the bundle's name under the file name (no folder, no extension) of each
    // asset the bundle holds.
    static void RecordBundleAssets(platform::IPreferenceStore& preferences, platform::AssetBundle& bundle,
                                   const std::string& bundleName);

    using IAssetProvider::ProvideResourceByName;
    platform::Object* ProvideResourceByName(const platform::AssetType& type, const std::string& resourceName,
                                            bool closeBundle, CleanType cleanType) override;
    bool UnloadResource(const std::string& name) override;
    void OnExitScene(const ExitSceneEvent& e);
    void Dispose() override;

    std::map<std::string, BundleData> openedBundles;  // by bundle name
    std::vector<std::string> toCleanOnExitSceneBundles;

private:
    // The asset from its bundle; `counted` when it now counts against the bundle.
    platform::Object* Resolve(const platform::AssetType& type, const std::string& assetName, bool closeBundle,
                              bool& counted);
    std::string BundleOf(const std::string& assetName) const;
    void Unsubscribe();

    std::shared_ptr<kernel::IMessageBus> bus;
    std::shared_ptr<IBundleModelSource> gameModel;
    std::shared_ptr<IPreferenceReader> preferences;
    kernel::BusConnection exitSceneConnection_;
};

}  // namespace presentation
