#include "world/WorldComponents.h"

#include "platform/ComponentRegistry.h"
#include "world/BeltController.h"
#include "world/CharacterController.h"
#include "world/DIGameSceneInstaller.h"
#include "world/DroneController.h"
#include "world/LaboratoryStaticModel.h"
#include "world/MapController.h"
#include "world/ProductionLine.h"

namespace quorvanta {

void RegisterWorldComponents(platform::ComponentRegistry& registry) {
    registry.Register<DIGameSceneInstaller>("DIGameSceneInstaller");
    registry.Register<MapController>("MapController");
    registry.Register<BeltController>("BeltController");
    registry.Register<ProductModel>("ProductModel");
    registry.Register<BoxAnimationHelper>("BoxAnimationHelper");
    registry.Register<VehicleController>("VehicleController");
    registry.Register<CookingController>("CookingController");
    registry.Register<EmptyCropController>("EmptyCropController");
    registry.Register<ShippingDepotController>("ShippingDepotController");
    registry.Register<LaboratoryStaticModel>("LaboratoryStaticModel");
    registry.Register<CharacterController>("CharacterController");
    registry.Register<DroneController>("DroneController");
    registry.Register<DroneEventsReceiver>("DroneEventsReceiver");
}

}  // namespace quorvanta
