/*
 * Keeps the current map controller and passes it to the map, character and drone systems, whose
 * own pointers must match the one held here. Both finding and forgetting therefore end in
 * ShareMapController. The other methods forward to a part and do nothing when that part is null,
 * except the pool calls, which go to free functions.
 */
#include "world/GameWorld.h"

#include "kernel/di/DiContainer.h"
#include "platform/core/Engine.h"
#include "world/characters/CharacterSystem.h"
#include "world/drones/DroneSystem.h"
#include "world/map/MapController.h"
#include "world/map/MapSystem.h"
#include "world/map/WorldPool.h"

namespace quorvanta {

void GameWorld::Inject(kernel::DiContainer& container) {
    // Only raw pointers are kept, so the container must keep these objects alive for as long as
    // the world uses them.
    p_.mapSystem = container.Resolve<MapSystem>().get();
    p_.characterSystem = container.Resolve<CharacterSystem>().get();
    p_.droneSystem = container.Resolve<DroneSystem>().get();
    p_.selection = container.TryResolve<IMapSelection>().get();
}

void GameWorld::ShareMapController() {
    if (p_.mapSystem) p_.mapSystem->mapController = mapController_;
    if (p_.characterSystem) p_.characterSystem->mapController = mapController_;
    if (p_.droneSystem) p_.droneSystem->mapController = mapController_;
}

bool GameWorld::FindMapController() {
    // Cleared first, so a failed search also takes the old controller away from the systems.
    // Controllers on inactive objects are passed over, and the first active one wins.
    mapController_ = nullptr;
    for (auto* controller : platform::Engine::Current().FindObjectsOfType<MapController>())
        if (controller->gameObject() && controller->gameObject()->activeInHierarchy()) {
            mapController_ = controller;
            break;
        }
    ShareMapController();
    return mapController_ != nullptr;
}

void GameWorld::ForgetMapController() {
    if (mapController_ && mapController_->targetCropFx) {
        // The effect is reached through the controller, so it has to be stopped before the pointer
        // is dropped.
        mapController_->targetCropFx->Stop();
        mapController_->targetCropFx = nullptr;
    }
    mapController_ = nullptr;
    ShareMapController();
}

void GameWorld::RefreshMap() {
    if (p_.mapSystem) p_.mapSystem->RefreshMap();
}

void GameWorld::EnableSelection() {
    if (p_.selection) p_.selection->Enable();
}

void GameWorld::DisableSelection() {
    if (p_.selection) p_.selection->Disable();
}

void GameWorld::ResetFarmCharacters(FarmModel& farm) {
    if (!p_.characterSystem) return;
    p_.characterSystem->ResetGameFarmModel(farm);
    p_.characterSystem->RemoveFarmCharacters(farm);
}

void GameWorld::RefreshMapExtractor(FarmModel& farm) {
    if (p_.mapSystem) p_.mapSystem->RefresMapExtractor(farm);
}

// The world:: prefix is needed: a plain TakeFromPool would find this method and call itself
// without end.
platform::GameObject* GameWorld::TakeFromPool(const std::string& name) { return world::TakeFromPool(name); }

void GameWorld::ReturnToPool(platform::GameObject* object) { world::ReturnToPool(object); }

}  // namespace quorvanta
