#pragma once
// One asset bundle fetched from an address with its version hash and CRC,
// then serving its assets by name or type. The download runs as a frame
// routine of a micro-task on the config's host component, so steps can be
// chained after it; a failed download is reported to the config's error
// action (the chained steps run all the same and must check Initialized).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/tasks/MicroTask.h"
#include "platform/assets/AssetBundle.h"
#include "platform/core/Routine.h"
#include "platform/crypto/Hash128.h"
#include "platform/scene/Component.h"

namespace presentation {

struct RepositoryConfig {
    platform::Ref<platform::Component> hostComponent;
    std::string bundleName;
    std::string url;
    platform::Hash128 hash;
    uint32_t version = 0;
    uint32_t crc = 0;
    kernel::ErrorAction taskOnError;
};

class BundleRepository : public std::enable_shared_from_this<BundleRepository> {
public:
    explicit BundleRepository(RepositoryConfig repositoryConfig) : config(std::move(repositoryConfig)) {}

    const std::string& Name() const { return config.bundleName; }
    uint32_t Version() const { return config.version; }
    bool Initialized() const { return !error; }
    // Of the running download, 0 to 1; 0 when none runs.
    float Progress() const { return www ? www->progress : 0.0f; }

    std::shared_ptr<kernel::FrameRoutineMicroTask> InitializeRepositoryTask();
    platform::Routine DownloadBundle(kernel::ErrorAction onError);

    // A template of the bundle; none when the bundle lacks the name or it is another kind of asset.
    platform::GameObject* GetResourceByName(const std::string& name);
    template <typename T>
    T* GetResourceByType(const std::string& name) {
        auto* bundle = assetBundle.Get();
        return bundle && bundle->Contains(name) ? bundle->LoadAsset<T>(name) : nullptr;
    }
    // Every asset of the type; none when no bundle is loaded.
    template <typename T>
    std::optional<std::vector<T*>> GetResourcesByType() {
        auto* bundle = assetBundle.Get();
        if (!bundle) return std::nullopt;
        return bundle->LoadAllAssets<T>();
    }
    std::vector<std::string> GetAssetNames();
    // Unloads the bundle, keeping the objects already loaded from it.
    void FreeResources();

    RepositoryConfig config;
    std::shared_ptr<platform::AssetBundleRequest> www;
    platform::Ref<platform::AssetBundle> assetBundle;
    bool error = true;
};

}  // namespace presentation
