#pragma once
// The start-up task of the downloadable asset bundles. It completes at once:
// the start-up downloads no bundles. It carries the routines that would:
//
// DownloadBundles waits until the engine's bundle cache is ready, then takes
// the static data's bundles whose lower-case id ends with `platform`, in
// ascending priority, and fetches each one whose stored hash (the preference
// under its name) is not its hash: from "file:///<data folder>/Bundles/Build/
// Android/<name>" when its lower-case URL contains "local", else from its URL,
// checked against its hash and CRC. A fetched bundle stores its hash under its
// name and its name under the file name of each of its assets (what the
// bundle provider reads), and is closed; after the last one the task
// completes. A failed fetch writes "Error <error>" in the splash screen's
// downloading text and ends the routine. A bundle whose hash or CRC does not
// read is logged and skipped.
//
// ShowDownloadProgress writes "Downloading: <bundle> : <bytes>" in that text
// every frame until the request is done.
#include <memory>
#include <string>

#include "data/IGameStaticModel.h"
#include "game/screens/SplashScreenBase.h"
#include "kernel/tasks/Task.h"
#include "platform/assets/AssetBundle.h"
#include "platform/core/Routine.h"
#include "platform/device/PreferenceStore.h"

namespace quorvanta {

class TaskLoadBundles : public kernel::Task {
public:
    std::string platform = "android";
    platform::Ref<SplashScreenBase> splashScreen;
    std::shared_ptr<corebase::IGameStaticModel> gameModel;
    std::shared_ptr<platform::IPreferenceStore> preferences;
    // The application's persistent data folder.
    std::string dataFolder;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void DoStart() override { Complete(); }

    platform::Routine DownloadBundles();
    platform::Routine ShowDownloadProgress(std::shared_ptr<platform::AssetBundleRequest> request,
                                           std::string bundleName);

private:
    // The bundles of this platform, in ascending priority.
    std::vector<std::shared_ptr<corebase::BundleModel>> PlatformBundles() const;
    std::string AddressOf(const corebase::BundleModel& bundle) const;
    void StoreBundle(const corebase::BundleModel& model, platform::AssetBundle& bundle);
    void ShowDownloadText(const std::string& text);
};

}  // namespace quorvanta
