/*
 * Connects the transition sequences to the running game: one adapter answers their map requests
 * from MapSystem, and the scene version of the sequences gathers its collaborators in two stages.
 * Inject supplies what the container holds, and each loading sequence fetches the object pools
 * just before it starts. Inject must therefore run before any sequence is asked for.
 */
#include "world/transitions/TransitionAdapters.h"

#include "game/GameController.h"
#include "kernel/di/DiContainer.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/pools/SceneObjectPools.h"
#include "world/camera/CameraScalerUtil.h"
#include "world/map/MapController.h"
#include "world/map/MapSystem.h"
#include "world/selection/SelectSystem.h"

namespace quorvanta {

void MapTransitionWorld::ClearMap() { map_.ClearMap(); }

void MapTransitionWorld::RefreshMap() { map_.RefreshMap(); }

platform::GameObject* MapTransitionWorld::FarmBelt(int typeIndex) {
    MapController* map = map_.mapController;
    // A negative index is refused before the cast to size_t, which would turn it into a huge one.
    // A null result also covers a map not yet present.
    if (!map || typeIndex < 0 || typeIndex >= static_cast<int>(map->farms.size())) return nullptr;
    return map->farms[static_cast<size_t>(typeIndex)].beltTransform.Get();
}

// Each link from map to camera to object may be absent, and then the result is null.
CameraScalerUtil* MapTransitionWorld::CameraScaler() {
    MapController* map = map_.mapController;
    platform::GameObject* camera = map && map->gameCamera ? map->gameCamera->gameObject() : nullptr;
    return camera ? camera->GetComponent<CameraScalerUtil>() : nullptr;
}

void SceneTransitionSequences::Inject(kernel::DiContainer& container) {
    // The adapters are owned by this object and handed on as plain pointers, so they must exist
    // before the collaborators are filled in and live as long as the sequences use them.
    world_ = std::make_unique<MapTransitionWorld>(*container.Resolve<MapSystem>());
    // Without a MusicSystem no adapter is made here, and on a first Inject the sequences receive
    // null for sounds.
    if (auto music = container.TryResolve<MusicSystem>()) sounds_ = std::make_unique<MusicTransitionSounds>(music);
    Collaborators t;
    t.controller = container.Resolve<GameController>().get();
    t.sounds = sounds_.get();
    t.input = container.TryResolve<presentation::FilteredInputModule>().get();
    t.selection = container.Resolve<SelectSystem>().get();
    t.screens = container.Resolve<IGameScreens>().get();
    t.world = world_.get();
    SetupInScene(t);
}

// Works on a copy of scene_, so the stored collaborators stay free of pool pointers that might
// outlast their scene. Setup gets the full set again each time.
void SceneTransitionSequences::TakePools() {
    Collaborators c = scene_;
    c.worldPool = WorldObjectPool::instance();
    c.widgetPool = WidgetPool::instance();
    Setup(c);
}

// A plain function and not a coroutine: the pools are taken at the call itself, before the base
// class creates its routine. The two sequences below do the same.
platform::Routine SceneTransitionSequences::DoShowEvolutionLoading(FarmModel& farm) {
    TakePools();
    return TransitionSequences::DoShowEvolutionLoading(farm);
}

platform::Routine SceneTransitionSequences::DoShowPrestigeLoading(double seedsEarned, double oldSeeds) {
    TakePools();
    return TransitionSequences::DoShowPrestigeLoading(seedsEarned, oldSeeds);
}

platform::Routine SceneTransitionSequences::DoShowArcaneLoading(double arcaneSeedsEarned,
                                                                double oldArcaneSeeds) {
    TakePools();
    return TransitionSequences::DoShowArcaneLoading(arcaneSeedsEarned, oldArcaneSeeds);
}

}  // namespace quorvanta
