/*
 * Downloads one asset bundle over several frames and then serves its assets. DownloadBundle waits
 * for the bundle cache, then for the request, and ends either with assetBundle set and error
 * cleared, or with error set and the failure passed to onError. Without a bundle the lookups
 * return null or an empty list.
 */
#include "presentation/bundles/BundleRepository.h"

#include <stdexcept>

namespace presentation {

std::shared_ptr<kernel::FrameRoutineMicroTask> BundleRepository::InitializeRepositoryTask() {
    // The lambda's shared pointer keeps the repository alive for the task; shared_from_this
    // requires that a shared_ptr already owns it.
    auto self = shared_from_this();
    return kernel::MicroTaskFactory::CreateFrameRoutineMicroTask(
        config.hostComponent.Get(), [self](kernel::ErrorAction onError) { return self->DownloadBundle(std::move(onError)); },
        config.taskOnError);
}

platform::Routine BundleRepository::DownloadBundle(kernel::ErrorAction onError) {
    auto self = shared_from_this();  // kept while the download runs
    auto& bundles = platform::AssetBundles::Current();
    while (!bundles.cacheReady) co_await platform::NextFrame();
    www = bundles.LoadFromAddressAsync(config.url, config.hash, config.crc);
    auto request = www;
    // The wait holds a plain pointer: `request` keeps the request, and a
    // captured owner would not survive GCC 12 destroying co_await temporaries twice.
    const platform::AssetBundleRequest* pending = request.get();
    co_await platform::WaitUntil([pending] { return pending->isDone; });
    // Progress reads www, so clearing it returns the progress to 0, while the local request still
    // holds the result needed below.
    www = nullptr;
    if (!request->error.empty()) {
        error = true;
        if (onError)
            onError(std::make_exception_ptr(std::runtime_error("WWW download had an error:" + request->error +
                                                               " (url:" + config.url + ")")));
    } else {
        error = false;
        assetBundle = request->assetBundle;
    }
}

platform::GameObject* BundleRepository::GetResourceByName(const std::string& name) {
    return GetResourceByType<platform::GameObject>(name);
}

std::vector<std::string> BundleRepository::GetAssetNames() {
    auto* bundle = assetBundle.Get();
    return bundle ? bundle->GetAllAssetNames() : std::vector<std::string>{};
}

void BundleRepository::FreeResources() {
    if (auto* bundle = assetBundle.Get()) bundle->Unload(false);
}

}  // namespace presentation
