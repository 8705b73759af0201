#pragma once
// The asset provider chain's self-test (scene "TestBundles"): it registers a
// fresh account, downloads the two bundles built into the data folder
// ("Bundles/Build/Android", by tools/make-test-bundles.py), records in the
// preference store which bundle holds each asset (by its file name without
// folder and extension) and puts the two bundles' descriptors in the static
// data in place of the bundle map the registration filled. Then it asks the
// provider for "redGoldIcon" (in no bundle, nor built in), "Slime_Blue" (the
// first bundle) and "goldIcon" (the second): it passes when the first gives
// nothing and the other two give an object, and disposes the provider.
//
// A bundle that does not download holds no names (logged as a warning), so
// its asset is not found and the test fails without a reason.
#include <memory>
#include <string>

#include "data/BundleModel.h"
#include "data/DataMaps.h"
#include "platform/assets/AssetBundle.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"

namespace kernel {
class DiContainer;
}
namespace corebase {
class IGameStaticModel;
}
namespace platform {
class IPreferenceStore;
}
namespace presentation {
class IAssetProvider;
}

namespace devtools {

class TestBundleModel : public corebase::BundleModel {
public:
    TestBundleModel(std::string bundleName, std::string url, std::string versionHash, std::string crc)
        : BundleModel(std::move(bundleName), std::move(url), std::move(versionHash), std::move(crc)) {}
};

class TestBundleProvider : public platform::Component {
public:
    static constexpr const char* kFirstName = "demobundle-android";
    static constexpr const char* kFirstHash = "ed5a797db212f85d8030102302835a4f";
    static constexpr const char* kFirstCrc = "3451036970";
    static constexpr const char* kSecondName = "demobundle2-android";
    static constexpr const char* kSecondHash = "91f4643c4401ab707c1c3c98fee13c52";
    static constexpr const char* kSecondCrc = "470560319";

    using Bundles = corebase::IdMap<std::shared_ptr<corebase::BundleModel>>;

    void Start() override;

    void TestRegister();
    platform::Routine DownloadBundles();
    // Stores the descriptor's name under the file name of each asset the
    // bundle lists (none without a bundle), then adds the descriptor to the map.
    void LoadNames(Bundles& map, platform::AssetBundle* bundle, const std::shared_ptr<TestBundleModel>& model);
    void DoTest();

private:
    // Downloads the descriptor's bundle, waiting for the request, and records its names.
    platform::Routine Download(std::shared_ptr<TestBundleModel> model);

    kernel::DiContainer* _container = nullptr;
    std::shared_ptr<presentation::IAssetProvider> assetProvider;
    std::shared_ptr<corebase::IGameStaticModel> gameModel;
    std::shared_ptr<platform::IPreferenceStore> preferences;

    Bundles bundles_;
    std::shared_ptr<TestBundleModel> first_, second_;
    std::shared_ptr<platform::AssetBundleRequest> request_;
};

}  // namespace devtools
