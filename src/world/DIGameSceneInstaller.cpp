#include "world/DIGameSceneInstaller.h"

#include "game/DIGameProjectInstaller.h"
#include "game/ITransitionSequences.h"
#include "game/audio/MusicSystem.h"
#include "game/calls/GameCalls.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/notifications/BadgesDispatcher.h"
#include "game/quests/IGameQuests.h"
#include "game/save/IGameSaveSystem.h"
#include "game/screens/HeadlessGameScreens.h"
#include "game/screens/QuorvantaTutorialController.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/scenes/RestartManager.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/pools/SceneObjectPools.h"
#include "server/account/UserModel.h"
#include "services/VideoAdSystem.h"
#include "world/GameWorld.h"
#include "world/IWorldEvents.h"
#include "world/IWorldSounds.h"
#include "world/IdleEventWorldEvents.h"
#include "world/MusicWorldSounds.h"
#include "world/characters/CharacterSystem.h"
#include "world/drones/DroneServices.h"
#include "world/drones/DroneSystem.h"
#include "world/drones/IDroneServices.h"
#include "world/map/MapSystem.h"
#include "world/selection/SelectSystem.h"
#include "world/transitions/TransitionAdapters.h"

namespace quorvanta {
namespace {

// A new call of each class at every request, made by the container.
template <typename... Calls>
void BindNewEachTime(kernel::DiContainer& c) {
    (c.Bind<Calls>().AsTransient(), ...);
}

// Touch selection over the map: the map scene's world pool exists only once
// the map is loaded, so the selection takes it when the game switches it on.
class MapSelectionSwitch : public IMapSelection {
public:
    MapSelectionSwitch(std::shared_ptr<SelectSystem> selection, SelectSystem::Collaborators collaborators)
        : selection_(std::move(selection)), c_(collaborators) {}
    void Enable() override {
        c_.worldPool = WorldObjectPool::instance();
        selection_->Setup(c_);
        selection_->Enable();
    }
    void Disable() override { selection_->Disable(); }

private:
    std::shared_ptr<SelectSystem> selection_;
    SelectSystem::Collaborators c_;
};

// Hands every system of the scene its collaborators once the container has started.
class GameSceneWiring : public kernel::IInitializable {
public:
    explicit GameSceneWiring(kernel::DiContainer& container) : c_(container) {}

    void Initialize() override {
        auto* controller = c_.Resolve<GameController>().get();
        auto* data = c_.Resolve<GameStaticModel>().get();
        auto* clock = c_.TryResolve<kernel::ITimeProvider>().get();
        auto* farms = c_.Resolve<FarmSystem>().get();
        auto* map = c_.Resolve<MapSystem>().get();
        auto* characters = c_.Resolve<CharacterSystem>().get();
        auto* drones = c_.Resolve<DroneSystem>().get();
        auto* world = c_.Resolve<GameWorld>().get();
        auto* screens = c_.Resolve<IGameScreens>().get();
        auto* badges = c_.TryResolve<BadgesDispatcher>().get();
        auto* events = c_.TryResolve<IWorldEvents>().get();
        auto* sounds = c_.TryResolve<IWorldSounds>().get();
        auto* bus = c_.TryResolve<kernel::IMessageBusGlobalSubscriber>().get();

        farms->SetCollaborators({controller, data, clock, screens, c_.TryResolve<IGameAccount>().get(),
                                 c_.TryResolve<IGamePreferences>().get(), world, badges});
        MapSystem::Collaborators m;
        m.characterSystem = characters;
        m.gameController = controller;
        m.gameStaticModel = data;
        m.farmSystem = farms;
        m.messageBus = bus;
        m.events = events;
        // The portal glows once the prestige tutorial is done; a scene without one holds nothing back.
        m.prestigeTutorialCompleted = [controller] {
            return !controller->prestigeTutorial || controller->prestigeTutorial->IsTutorialCompleted();
        };
        map->SetCollaborators(m);
        characters->SetCollaborators({controller, farms, events});
        DroneSystem::Collaborators d;
        d.gameController = controller;
        d.gameStaticModel = data;
        d.serverTime = clock;
        if (auto services = std::dynamic_pointer_cast<DroneServices>(c_.TryResolve<IDroneServices>())) {
            DroneServices::Collaborators ds;
            ds.account = c_.TryResolve<server::UserModel>(DIGameProjectInstaller::kLocalPlayer).get();
            ds.videoAdSystem = c_.TryResolve<services::VideoAdSystem>().get();
            ds.analytics = c_.TryResolve<kernel::IAnalyticsProvider>().get();
            ds.screens = screens;
            ds.container = &c_;
            services->SetCollaborators(ds);
        }
        d.services = c_.TryResolve<IDroneServices>().get();
        d.musicSystem = sounds;
        d.farmSystem = farms;
        d.badgesDispatcher = badges;
        drones->SetCollaborators(d);
        GameWorld::Parts parts;
        parts.mapSystem = map;
        parts.characterSystem = characters;
        parts.droneSystem = drones;
        SelectSystem::Collaborators select;
        select.gameController = controller;
        select.farmSystem = farms;
        select.screens = screens;
        select.sounds = sounds;
        select.characterSystem = characters;
        select.events = events;
        select.messageBus = bus;
        select.world = world;
        selection_ = std::make_unique<MapSelectionSwitch>(c_.Resolve<SelectSystem>(), select);
        parts.selection = selection_.get();
        world->SetParts(parts);

        GameController::Collaborators g;
        g.farmSystem = farms;
        g.gameStaticModel = data;
        g.gameDynamicModel = c_.Resolve<GameDynamicModel>(DIGameProjectInstaller::kLocalPlayer).get();
        g.idleEventSystem = c_.TryResolve<IIdleEventSystem>().get();
        g.saveSystem = c_.TryResolve<IGameSaveSystem>().get();
        g.serverTime = clock;
        g.screens = screens;
        g.world = world;
        g.characterSystem = characters;
        g.droneSystem = drones;
        g.musicSystem = c_.TryResolve<MusicSystem>().get();
        g.questGroups = c_.TryResolve<IQuestGroups>().get();
        g.badges = badges;
        g.transitions = c_.TryResolve<ITransitionSequences>().get();
        // A resume that restarts the game pays no away money: the new start does.
        if (auto restart = c_.TryResolve<kernel::RestartManager>()) {
            platform::Ref<kernel::RestartManager> manager = restart.get();
            g.restartUnderWay = [manager] { return manager && manager->didRestart(); };
        }
        controller->Setup(g);
        WireTransitions(controller, map, screens);
    }

private:
    void WireTransitions(GameController* controller, MapSystem* map, IGameScreens* screens) {
        auto sequences = c_.TryResolve<SceneTransitionSequences>();
        if (!sequences) return;
        transitionWorld_ = std::make_unique<MapTransitionWorld>(*map);
        if (auto music = c_.TryResolve<MusicSystem>()) transitionSounds_ = std::make_unique<MusicTransitionSounds>(music);
        TransitionSequences::Collaborators t;
        t.controller = controller;
        t.sounds = transitionSounds_.get();
        t.input = c_.TryResolve<presentation::FilteredInputModule>().get();
        t.selection = c_.Resolve<SelectSystem>().get();
        t.screens = screens;
        t.world = transitionWorld_.get();
        sequences->SetupInScene(t);
    }

    kernel::DiContainer& c_;
    std::unique_ptr<MapSelectionSwitch> selection_;
    std::unique_ptr<MapTransitionWorld> transitionWorld_;
    std::unique_ptr<MusicTransitionSounds> transitionSounds_;
};

}  // namespace

void DIGameSceneInstaller::Deserialize(platform::SceneFields& fields) { fields.Ref("gameController", gameController); }

void DIGameSceneInstaller::InstallBindings(kernel::DiContainer& container) {
    if (!gameController) {
        platform::Log::Error("#DI# DIGameSceneInstaller on '" + (gameObject() ? gameObject()->name() : std::string()) +
                             "' has no gameController");
        return;
    }
    container.Bind<GameController>().FromInstance(gameController.Get());
    container.Bind<FarmSystem>().AsSingle();
    container.Bind<MapSystem>().AsSingle();
    container.Bind<CharacterSystem>().AsSingle();
    container.Bind<DroneSystem>().AsSingle();
    container.Bind<GameWorld, IGameWorld>().AsSingle();
    container.Bind<SelectSystem, ISelectionFilter>().AsSingle();
    if (!container.HasBinding<IDroneServices>()) container.Bind<IDroneServices>().To<DroneServices>().AsSingle();
    if (!container.HasBinding<IWorldEvents>())
        container.Bind<IWorldEvents>().FromMethod<IdleEventWorldEvents>([](kernel::DiContainer& c) {
            return std::make_shared<IdleEventWorldEvents>(*c.Resolve<IdleEventSystem>());
        }).AsSingle();
    if (!container.HasBinding<IWorldSounds>())
        container.Bind<IWorldSounds>().FromMethod<MusicWorldSounds>([](kernel::DiContainer& c) {
            return std::make_shared<MusicWorldSounds>(c.Resolve<MusicSystem>());
        }).AsSingle();
    if (!container.HasBinding<IGameScreens>()) container.Bind<IGameScreens>().To<HeadlessGameScreens>().AsSingle();
    if (!container.HasBinding<ITransitionSequences>())
        container.Bind<SceneTransitionSequences, TransitionSequences, ITransitionSequences>().AsSingle();
    BindNewEachTime<CallLevelUpPremium, CallDroneClaim, CallDroneKill, CallClaimInapp, CallConsumeBoost,
                    CallClaimVideoPrize, CallMultiplyEarnings>(container);
    container.Bind<GameSceneWiring, kernel::IInitializable>().AsSingle();
}

}  // namespace quorvanta
