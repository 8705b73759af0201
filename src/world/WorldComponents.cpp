/*
 * Fills the registry that turns component names in scene data into C++ types, and adds two methods
 * that animation key frames can call by name. The function keeps no state of its own and only
 * passes names, types and callbacks to the registry. A name has to match the string used in the
 * scene data, so renaming a class must leave its string as it is.
 */
#include "world/WorldComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "world/DIGameSceneInstaller.h"
#include "world/characters/CharacterController.h"
#include "world/drones/DroneController.h"
#include "world/map/BeltController.h"
#include "world/map/LaboratoryStaticModel.h"
#include "world/map/MapController.h"
#include "world/map/ProductionLine.h"

namespace quorvanta {

void RegisterWorldComponents(platform::ComponentRegistry& registry) {
    registry.Register<DIGameSceneInstaller>("DIGameSceneInstaller");
    registry.Register<MapController>("MapController");
    registry.Register<BeltController>("BeltController");
    registry.Register<ProductModel>("ProductModel");
    registry.Register<BoxAnimationHelper>("BoxAnimationHelper");
    registry.Register<VehicleController>("VehicleController");
    // The vehicles' sounds, called by the key frames of their animations.
    registry.RegisterMethod("PlayBoxSound", [](platform::Component& c, const std::string*) {
        // The callback receives a plain Component, so the cast checks that it really is a
        // VehicleController. On another component nothing plays and the result is false, which
        // tells the caller that the method did not apply here.
        auto* vehicle = dynamic_cast<VehicleController*>(&c);
        if (vehicle) vehicle->PlayBoxSound();
        return vehicle != nullptr;
    });
    registry.RegisterMethod("PlayTruckSound", [](platform::Component& c, const std::string*) {
        auto* vehicle = dynamic_cast<VehicleController*>(&c);
        if (vehicle) vehicle->PlayTruckSound();
        return vehicle != nullptr;
    });
    registry.Register<CookingController>("CookingController");
    registry.Register<EmptyCropController>("EmptyCropController");
    registry.Register<ShippingDepotController>("ShippingDepotController");
    registry.Register<LaboratoryStaticModel>("LaboratoryStaticModel");
    registry.Register<CharacterController>("CharacterController");
    registry.Register<DroneController>("DroneController");
    registry.Register<DroneEventsReceiver>("DroneEventsReceiver");
}

}  // namespace quorvanta
