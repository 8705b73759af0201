/*
 * Downloads the asset bundles of one platform and records them in the preference store.
 * DownloadBundles takes its list from PlatformBundles, its addresses from AddressOf, and passes
 * each loaded bundle to StoreBundle, whose stored hash makes a later run skip it. Inject has to
 * bind the static model and the preferences first, while the splash screen is optional.
 */
#include "game/tasks/TaskLoadBundles.h"

#include "kernel/extensions/StringExtensions.h"
#include "presentation/assets/FromBundleProvider.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

void TaskLoadBundles::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    platform = fields.String("platform", platform);
    fields.Ref("splashScreen", splashScreen);
}

void TaskLoadBundles::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameModel = container.TryResolve<corebase::IGameStaticModel>();
    preferences = container.TryResolve<platform::IPreferenceStore>();
    dataFolder = platform::Application::Current().persistentDataPath;
}

std::vector<std::shared_ptr<corebase::BundleModel>> TaskLoadBundles::PlatformBundles() const {
    std::vector<std::shared_ptr<corebase::BundleModel>> bundles;
    const std::string suffix = kernel::StringExtensions::ToLower(platform);
    for (const auto& id : gameModel->Bundles()) {
        // Both sides are lower-cased: with platform "Android" the id "Map_ANDROID" passes and
        // "Map_ios" does not. An empty platform lets every id pass.
        if (!kernel::StringExtensions::ToLower(id).ends_with(suffix)) continue;
        if (auto bundle = gameModel->GetBundleModel(id)) bundles.push_back(std::move(bundle));
    }
    // Stable, so equal priorities keep the static model's order: 2, 1, 2 becomes 1, first 2,
    // second 2.
    std::stable_sort(bundles.begin(), bundles.end(),
                     [](const auto& a, const auto& b) { return a->priority < b->priority; });
    return bundles;
}

std::string TaskLoadBundles::AddressOf(const corebase::BundleModel& bundle) const {
    if (kernel::StringExtensions::ToLower(bundle.URL()).find("local") != std::string::npos)
        return "file:///" + dataFolder + "/Bundles/Build/Android/" + bundle.name;
    return bundle.URL();
}

void TaskLoadBundles::StoreBundle(const corebase::BundleModel& model, platform::AssetBundle& bundle) {
    preferences->SetString(model.name, model.hash);
    presentation::FromBundleProvider::RecordBundleAssets(*preferences, bundle, model.name);
    // Closed last, because recording the assets above works on the open bundle.
    bundle.Unload(false);
}

void TaskLoadBundles::ShowDownloadText(const std::string& text) {
    if (auto* splash = splashScreen.Get())
        if (auto* label = splash->downloadingText.Get()) label->text = text;
}

platform::Routine TaskLoadBundles::DownloadBundles() {
    if (!gameModel || !preferences) {
        platform::Misuse(name() + ": bind the static model and the preference store to download bundles");
        co_return;
    }
    auto& cache = platform::AssetBundles::Current();
    while (!cache.cacheReady) co_await platform::NextFrame();
    for (const auto& model : PlatformBundles()) {
        // Each bundle is recorded as soon as it is loaded, so a run that was cut short resumes
        // with those not yet stored.
        if (preferences->GetString(model->name) == model->hash) continue;
        const auto hash = model->HASH();
        const auto crc = model->CRC();
        if (!hash || !crc) {
            platform::Log::Error("#Bundles# the bundle " + model->name + " has no readable hash or CRC; skipped");
            continue;
        }
        auto request = cache.LoadFromAddressAsync(AddressOf(*model), *hash, *crc);
        while (!request->isDone) co_await platform::NextFrame();
        platform::AssetBundle* bundle = request->assetBundle.Get();
        // Ending here leaves the task uncompleted by this routine; bundles stored earlier in the
        // loop stay recorded.
        if (!request->error.empty() || !bundle) {
            ShowDownloadText("Error " + request->error);
            co_return;
        }
        StoreBundle(*model, *bundle);
    }
    Complete();
}

// Both parameters are taken by value, so the routine owns them across its suspensions even if the
// caller lets go.
platform::Routine TaskLoadBundles::ShowDownloadProgress(std::shared_ptr<platform::AssetBundleRequest> request,
                                                        std::string bundleName) {
    while (!request->isDone) {
        ShowDownloadText("Downloading: " + bundleName + " : " + std::to_string(request->downloadedBytes));
        co_await platform::NextFrame();
    }
}

}  // namespace quorvanta
