/*
 * Fills the game scene's container with the controller, the single systems, the world and the
 * adapters that link them. The systems are bound by type and take each other from the container
 * when made, so the bindings say who exists and not who uses whom. Services with a HasBinding test
 * are defaults: a binding already in the container wins, which means a replacement has to be
 * installed before this runs.
 */
#include "world/DIGameSceneInstaller.h"

#include "game/ITransitionSequences.h"
#include "game/audio/MusicSystem.h"
#include "game/calls/GameCalls.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/screens/HeadlessGameScreens.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "presentation/pools/SceneObjectPools.h"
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
class MapSelectionSwitch : public IMapSelection, public kernel::IInjectable {
public:
    // Shares the one SelectSystem bound below, the same object that is handed out as
    // ISelectionFilter.
    void Inject(kernel::DiContainer& container) override { selection_ = container.Resolve<SelectSystem>(); }
    void Enable() override {
        // The pool is read again at each Enable, so a newly loaded map's pool replaces the earlier
        // one, and it is set before the selection starts to use it.
        selection_->SetWorldPool(WorldObjectPool::instance());
        selection_->Enable();
    }
    void Disable() override { selection_->Disable(); }

private:
    std::shared_ptr<SelectSystem> selection_;
};

}  // namespace

void DIGameSceneInstaller::Deserialize(platform::SceneFields& fields) { fields.Ref("gameController", gameController); }

void DIGameSceneInstaller::InstallBindings(kernel::DiContainer& container) {
    // Returning here leaves the container without any of this installer's bindings, not just
    // without the controller.
    if (!gameController) {
        platform::Log::Error("#DI# DIGameSceneInstaller on '" + (gameObject() ? gameObject()->name() : std::string()) +
                             "' has no gameController");
        return;
    }
    // Each system takes its collaborators from this container when it is made
    // (Inject); the composition root injects the controller with the scene.
    container.Bind<GameController>().FromInstance(gameController.Get());
    container.Bind<FarmSystem>().AsSingle();
    container.Bind<MapSystem>().AsSingle();
    container.Bind<CharacterSystem>().AsSingle();
    container.Bind<DroneSystem>().AsSingle();
    // Both frame systems share one interface, so the id tells them apart. FromResolve hands out
    // the single CharacterSystem bound above instead of making a second one.
    container.Bind<IGameFrameSystem>().WithId(GameController::kCharacterSystemId).FromResolve<CharacterSystem>();
    container.Bind<IGameFrameSystem>().WithId(GameController::kDroneSystemId).FromResolve<DroneSystem>();
    // One object serves both types: whoever asks for IGameWorld gets the same GameWorld, and with
    // it the same current map controller.
    container.Bind<GameWorld, IGameWorld>().AsSingle();
    container.Bind<SelectSystem, ISelectionFilter>().AsSingle();
    container.Bind<IMapSelection>().To<MapSelectionSwitch>().AsSingle();
    if (!container.HasBinding<IDroneServices>()) container.Bind<IDroneServices>().To<DroneServices>().AsSingle();
    if (!container.HasBinding<IWorldEvents>())
        container.Bind<IWorldEvents>().FromMethod<IdleEventWorldEvents>([](kernel::DiContainer& c) {
            // The adapter keeps a plain reference, so the IdleEventSystem must outlive it.
            // MusicWorldSounds below holds a shared pointer instead.
            return std::make_shared<IdleEventWorldEvents>(*c.Resolve<IdleEventSystem>());
        }).AsSingle();
    if (!container.HasBinding<IWorldSounds>())
        container.Bind<IWorldSounds>().FromMethod<MusicWorldSounds>([](kernel::DiContainer& c) {
            return std::make_shared<MusicWorldSounds>(c.Resolve<MusicSystem>());
        }).AsSingle();
    if (!container.HasBinding<IGameScreens>()) container.Bind<IGameScreens>().To<HeadlessGameScreens>().AsSingle();
    if (!container.HasBinding<ITransitionSequences>())
        container.Bind<SceneTransitionSequences, TransitionSequences, ITransitionSequences>().AsSingle();
    // The calls are transient, unlike the systems above, so two requests get two objects and no
    // state carries over from one call to the next.
    BindNewEachTime<CallLevelUpPremium, CallDroneClaim, CallDroneKill, CallClaimInapp, CallConsumeBoost,
                    CallClaimVideoPrize, CallMultiplyEarnings>(container);
}

}  // namespace quorvanta
