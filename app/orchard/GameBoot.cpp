#include "GameBoot.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>

#include "AllComponents.h"
#include "kernel/KernelSettings.h"
#include "platform/assets/Content.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/device/CacheFiles.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/device/LocalAdMediation.h"
#include "platform/device/LocalGamesService.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PreferenceStore.h"
#include "platform/store/SandboxStore.h"
#include "platform/text/JsonText.h"
#include "server/DebugSettings.h"
#include "server/engine/WebCallJsonEngine.h"

namespace orchard {

GameBoot::GameBoot(platform::Engine& engine, const Options& options)
    : engine_(engine), polling_(engine, *transport_), root_(engine, MakeProject(options)) {}

GameBoot::~GameBoot() {
    if (preferenceSaving_) engine_.RemoveFrameCallback(preferenceSaving_);
}

std::shared_ptr<kernel::DiContainer> GameBoot::MakeProject(const Options& options) {
    // Every JSON text from outside nests at most as deep as the kernel settings allow, from the first reply on.
    if (auto kernelJson = platform::Content::ReadSettings(engine_.contentRoot(), "KernelSettings"))
        platform::JsonText::SetMaxDepth(kernel::KernelSettings::FromJson(*kernelJson).jsonMaxDepth);
    redactor_->InstallAsLogFilter();
    serverSettings_ = server::CoreServerSettings::Load(engine_.contentRoot());
    serverSettings_->SetRedactor(redactor_);
    if (!options.serverAddress.empty()) {
        serverSettings_->SetServerAddress(options.serverAddress);
        // The game server keeps its storage bucket (game data, save copies) beside its calls.
        serverSettings_->_S3BucketURL = options.serverAddress + "storage/";
    }
    if (!options.storageAddress.empty()) serverSettings_->_S3BucketURL = options.storageAddress;

    auto project = std::make_shared<kernel::DiContainer>(nullptr, "ProjectContext");
    project->BindInstance(serverSettings_);
    project->BindInstance(redactor_);
    project->BindInstance<platform::IHttpTransport>(transport_);
    server::DebugSettings debugSettings;
    debugSettings.Load(engine_.contentRoot(), "DebugSettings");
    debugSettings.InstallBindings(*project);

    // The device's services: preferences in the data folder (in memory when
    // there is none) and the packaged texts of the content folder. The
    // analytics hub comes with the start-up scene's installer; its local
    // services write what they would send into the data folder's "analytics".
    // A frame's changes of the preferences are written once, at its end, and
    // at most once a second of the game's clock: a start changes them in
    // most of its first frames. Save points and the quit write at once.
    if (options.dataDir.empty()) {
        project->BindInstance<platform::IPreferenceStore>(std::make_shared<platform::MemoryPreferenceStore>());
    } else {
        auto preferences = std::make_shared<platform::FilePreferenceStore>(options.dataDir);
        project->BindInstance<platform::IPreferenceStore>(preferences);
        project->BindInstance<platform::ICacheFiles>(std::make_shared<platform::FolderCacheFiles>(options.dataDir));
        preferenceSaving_ = engine_.AddFrameCallback(
            platform::Engine::FramePhase::FrameEnd,
            // (the engine runs copies of its callbacks: the last write's time is shared)
            [kept = std::weak_ptr<platform::FilePreferenceStore>(preferences), &engine = engine_,
             lastWrite = std::make_shared<double>(-kPreferenceWriteInterval)] {
                auto p = kept.lock();
                if (!p || !p->unsaved() || engine.unscaledTime() - *lastWrite < kPreferenceWriteInterval) return;
                *lastWrite = engine.unscaledTime();
                p->Save();
            });
    }
    project->BindInstance<platform::ITextResources>(
        std::make_shared<platform::ContentTextResources>(engine_.contentRoot()));
    BindDeviceServices(*project, options);

    // The application's files (saves, caches) are kept in the data folder; the
    // start-up scene's installers of the game and its data bind the rest.
    engine_.Service<platform::Application>().persistentDataPath = options.dataDir;
    return project;
}

void GameBoot::BindDeviceServices(kernel::DiContainer& project, const Options& options) {
    const std::string& root = engine_.contentRoot();
    project.BindInstance<platform::ILocalNotifications>(std::make_shared<platform::FileLocalNotifications>(options.dataDir));
    platform::LocalAdSettings ads;
    if (auto json = platform::Content::ReadSettings(root, "LocalAdSettings")) ads = platform::LocalAdSettings::FromJson(*json);
    project.BindInstance<platform::IAdMediation>(std::make_shared<platform::LocalAdMediation>(engine_, ads, options.window));
    platform::SandboxStoreSettings store;
    if (auto json = platform::Content::ReadSettings(root, "SandboxStoreSettings"))
        store = platform::SandboxStoreSettings::FromJson(*json);
    project.BindInstance<platform::IStoreService>(std::make_shared<platform::SandboxStore>(engine_, store, options.window));
    std::map<std::string, int> steps;
    if (auto json = platform::Content::ReadSettings(root, "LocalGamesService"); json && json->contains("incrementalSteps"))
        for (const auto& [id, count] : (*json)["incrementalSteps"].items())
            if (count.is_number_integer()) steps[id] = count.get<int>();
    project.BindInstance<platform::IGamesService>(std::make_shared<platform::LocalGamesService>(
        engine_, project.Resolve<platform::IPreferenceStore>(), std::move(steps)));
}

bool GameBoot::Start() {
    const std::string& root = engine_.contentRoot();
    // Only to find the start-up scene; the installers bind the settings the game uses.
    auto kernelJson = platform::Content::ReadSettings(root, "KernelSettings");
    if (!kernelJson) return false;
    auto kernelSettings = kernel::KernelSettings::FromJson(*kernelJson);
    RegisterAllComponents(engine_.registry());
    RegisterAllGraphActions(engine_.Service<platform::FsmActionRegistry>());

    const kernel::SceneModel* initial = kernelSettings.GetSceneById(kernelSettings.initialSceneId);
    if (!initial) {
        platform::Log::Error("orchard: the start-up scene (id " + std::to_string(kernelSettings.initialSceneId) +
                             ") is not in KernelSettings");
        return false;
    }
    platform::Log::Notice("orchard: booting from " + root + ", start-up scene " + initial->sceneName +
                        ", game server " + serverSettings_->serverURL() + ", storage " + serverSettings_->S3URL());
    return engine_.LoadScene(initial->sceneName, platform::LoadSceneMode::Single) != nullptr;
}

void GameBoot::StepFixed(float deltaTime) {
    if (transport_->inFlight() > 0) {
        if (!serverSilent_)
            serverSilent_ = !transport_->WaitForReply(kReplyPatienceMilliseconds);
        else
            transport_->WaitForActivity(kReplyWaitMilliseconds);
    } else {
        serverSilent_ = false;
    }
    engine_.Step(deltaTime);
}

bool GameBoot::SendLastCalls(int mostFrames) {
    auto engines = engine_.FindObjectsOfType<server::WebCallJsonEngine>();
    auto idle = [&engines] {
        return std::all_of(engines.begin(), engines.end(), [](const server::WebCallJsonEngine* e) { return e->IsIdle(); });
    };
    for (int f = 0; f < mostFrames && !idle(); ++f) StepFixed(1.0f / 60);
    if (idle()) return true;
    platform::Log::Warning("orchard: stopped before the game server answered the last calls");
    return false;
}

}  // namespace orchard
