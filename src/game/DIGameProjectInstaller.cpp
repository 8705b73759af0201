/*
 * Tells the container how to build the game's models and services, mostly through factory lambdas
 * that resolve their own dependencies when they run. InstallBindings sets up the static and
 * dynamic data first, and BindGameServices then adds the account, preferences, calls, saves,
 * music, quests and live events that draw on them. Where one binding lists several types, they
 * share a single object and therefore its state. Several services receive raw pointers taken from
 * the container's shared ones, so they count on the container to keep those objects alive.
 */
#include "game/DIGameProjectInstaller.h"

#include <memory>

#include "data/IGameStaticModel.h"
#include "game/audio/MusicSystem.h"
#include "game/calls/SaveCalls.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "game/model/UserModelAccount.h"
#include "game/quests/WarehouseQuestGroups.h"
#include "game/save/SaveSystem.h"
#include "game/save/StoredGamePreferences.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/IJsonSystem.h"
#include "kernel/json/JsonModelRef.h"
#include "kernel/scenes/RestartManager.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Misuse.h"
#include "platform/scene/SceneFields.h"
#include "presentation/audio/AudioSystem.h"
#include "server/calls/CallFactory.h"

namespace quorvanta {

void DIGameProjectInstaller::Deserialize(platform::SceneFields& fields) {
    fields.Ref("saveSystem", saveSystem);
    dataFolder = fields.String("dataFolder", dataFolder);
}

void DIGameProjectInstaller::InstallBindings(kernel::DiContainer& container) {
    using kernel::DiContainer;
    // The interface forwards to the concrete binding instead of making its own object, so data
    // loaded through one name is seen through the other.
    container.Bind<corebase::IGameStaticModel>().FromResolve<GameStaticModel>();
    container.Bind<GameStaticModel>().AsSingle();

    container.Bind<GameDynamicModel>()
        .WithId(kLocalPlayer)
        .FromMethod<GameDynamicModel>(
            [](DiContainer& c) { return std::make_shared<GameDynamicModel>(c.Resolve<kernel::IJsonSystem>()); })
        .AsSingle();
    container.Bind<corebase::IGameDynamicModel>().WithId(kLocalPlayer).FromResolve<GameDynamicModel>(kLocalPlayer);
    // A request that leaves out the identifier lands here and gets a fresh container, so code that
    // means the player's data must pass kLocalPlayer.
    container.Bind<GameDynamicModel>().AsTransient();
    container.Bind<corebase::IGameDynamicModel>().To<GameDynamicModel>().AsTransient();
    container.Bind<GameDynamicModel::Factory>()
        .FromMethod<GameDynamicModel::Factory>([](DiContainer& c) {
            return std::make_shared<GameDynamicModel::Factory>(c.Resolve<kernel::IJsonSystem>());
        })
        .AsSingle();

    // The shared models the server calls' replies fill in place, by their member names.
    container.Bind<kernel::JsonModelRef>().WithId("gameData").FromMethod<kernel::JsonModelRef>([](DiContainer& c) {
        return std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(c.Resolve<GameStaticModel>()));
    }).AsSingle();
    container.Bind<kernel::JsonModelRef>().WithId("dynamicData").FromMethod<kernel::JsonModelRef>([](DiContainer& c) {
        // The identifier matters here: without it the reply would fill a new container that the
        // rest of the game does not hold.
        return std::make_shared<kernel::JsonModelRef>(
            kernel::JsonModelRef::Of(c.Resolve<GameDynamicModel>(kLocalPlayer)));
    }).AsSingle();

    // The registry belongs to the player's container and is handed out from there, so both routes
    // reach the same statistics.
    container.Bind<corebase::IWarehouse<corebase::Statistic>, corebase::StatisticsWarehouse>()
        .FromMethod<corebase::StatisticsWarehouse>(
            [](DiContainer& c) { return c.Resolve<GameDynamicModel>(kLocalPlayer)->statisticsWarehousePtr(); })
        .AsSingle();

    BindGameServices(container);
}

namespace {

// The save object the scene holds: the one set on the installer, else the first of the loaded scenes.
SaveSystem* FindSaveSystem(SaveSystem* given) {
    if (given) return given;
    auto found = platform::Engine::Current().FindObjectsOfType<SaveSystem>();
    if (found.empty()) {
        platform::Misuse("DIGameProjectInstaller: place a SaveSystem object in the start-up scene");
        return nullptr;
    }
    return found.front();
}

}  // namespace

void DIGameProjectInstaller::BindGameServices(kernel::DiContainer& container) {
    using kernel::DiContainer;
    container.Bind<UserModelAccount, ISaveAccount, ILiveEventAccount, IGameAccount>()
        .FromMethod<UserModelAccount>([](DiContainer& c) {
            // TryResolve lets the account be built when no user model is bound; it then receives
            // null.
            return std::make_shared<UserModelAccount>(c.TryResolve<server::UserModel>(kLocalPlayer));
        })
        .AsSingle();
    container.Bind<IGamePreferences>()
        .FromMethod<StoredGamePreferences>([](DiContainer& c) {
            return std::make_shared<StoredGamePreferences>(c.Resolve<platform::IPreferenceStore>());
        })
        .AsSingle();

    // The calls made by the container take their engine, clock and settings from it.
    container.Bind<CallSaveData>().AsTransient();
    container.Bind<CallLoadData>().AsTransient();
    container.Bind<ClaimRewardCall>().AsTransient();
    // Registered in the server layer's call factory at start, when there is one.
    container.Bind<server::CallCreator<ClaimRewardCall>>()
        .FromMethod<server::CallCreator<ClaimRewardCall>>([](DiContainer& c) {
            auto creator = std::make_shared<server::CallCreator<ClaimRewardCall>>();
            // Without a call factory the creator is still made, because it is NonLazy, but it is
            // left uninjected.
            if (c.HasBinding<server::CallFactory>()) creator->Inject(c);
            return creator;
        })
        .AsSingle()
        .NonLazy();

    // The captures copy both fields when the binding is made, so Deserialize has to run before
    // InstallBindings; later changes to the installer's fields have no effect here.
    container.Bind<SaveSystem, IGameSaveSystem>()
        .FromMethod<SaveSystem>([configured = dataFolder, given = saveSystem](DiContainer& c) {
            // The application's data folder when none is set here (it is set at start-up).
            std::string folder = configured;
            // A configured folder is used as it stands. The engine is tested first because the
            // application's path is read only when an engine is running.
            if (folder.empty() && platform::Engine::TryCurrent())
                folder = platform::Application::Current().persistentDataPath;
            if (folder.empty()) {
                platform::Misuse("DIGameProjectInstaller: set the data folder the save files go in");
                return std::shared_ptr<SaveSystem>();
            }
            SaveSystem* saves = FindSaveSystem(given.Get());
            // As with the missing folder above, the result is an empty pointer, after
            // FindSaveSystem has reported the problem.
            if (!saves) return std::shared_ptr<SaveSystem>();
            SaveSystem::Collaborators s;
            s.dataFolder = folder;
            s.json = c.Resolve<kernel::IJsonSystem>().get();
            s.serverTime = c.TryResolve<kernel::ITimeProvider>().get();
            s.account = c.Resolve<ISaveAccount>().get();
            s.settings = c.TryResolve<server::CoreServerSettings>();
            s.transport = c.TryResolve<platform::IHttpTransport>().get();
            s.gameStaticModel = c.Resolve<GameStaticModel>().get();
            s.preferences = c.TryResolve<platform::IPreferenceStore>().get();
            // The container is captured by reference, so it must outlive the save system, which
            // can wire a call long after this lambda has returned.
            s.wireCall = [&c](server::CallBase& call) { call.Inject(c); };
            saves->Setup(std::move(s));
            // This pointer owns nothing: it points at the scene's object but shares an empty
            // owner, so dropping the last copy does not delete it. The scene keeps the ownership.
            return std::shared_ptr<SaveSystem>(std::shared_ptr<SaveSystem>(), saves);
        })
        .AsSingle();

    container.Bind<MusicSystem, presentation::IButtonSoundPlayer, presentation::IUISoundPlayer>()
        .FromMethod<MusicSystem>([](DiContainer& c) {
            auto audio = c.TryResolve<presentation::AudioSystem>();
            return std::make_shared<MusicSystem>(audio.get(), c.TryResolve<IGameAccount>(),
                                                 c.TryResolve<platform::IPreferenceStore>());
        })
        .AsSingle();

    container.Bind<IQuestGroups>().To<WarehouseQuestGroups>().AsSingle();

    container.Bind<IdleEventSystem, IIdleEventSystem>()
        .FromMethod<IdleEventSystem>([](DiContainer& c) {
            auto events = std::make_shared<IdleEventSystem>();
            IdleEventSystem::Collaborators e;
            auto data = c.Resolve<GameStaticModel>();
            e.gameStaticModel = data.get();
            // The lambda keeps the static container alive and asks it for the configuration at
            // each call, so a configuration that arrives later is picked up.
            e.configuration = [data] { return data->GetConfiguration(); };
            e.serverTime = c.TryResolve<kernel::ITimeProvider>().get();
            e.account = c.Resolve<ILiveEventAccount>().get();
            // This request also sets up the save system if nobody has asked for it yet.
            e.saveSystem = c.Resolve<IGameSaveSystem>().get();
            e.preferences = c.Resolve<IGamePreferences>().get();
            // The restart manager is looked up when a restart is wanted, not now, so it may be
            // bound later; without one the request does nothing.
            e.restart = [&c] {
                if (auto restartManager = c.TryResolve<kernel::RestartManager>()) restartManager->Restart();
            };
            // Instantiate runs at each invocation, so every claim gets its own call object.
            e.makeClaimCall = [&c]() -> std::shared_ptr<server::CallBase> { return c.Instantiate<ClaimRewardCall>(); };
            events->Setup(std::move(e));
            return events;
        })
        .AsSingle();
}

}  // namespace quorvanta
