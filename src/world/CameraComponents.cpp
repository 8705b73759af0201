/*
 * Registers the camera, preview, trail, movable-object and selection components with the
 * platform's registry, each under a string equal to its class name.
 */
#include "world/CameraComponents.h"

#include "platform/ComponentRegistry.h"
#include "world/CameraMovementController.h"
#include "world/CameraScalerUtil.h"
#include "world/CameraZoomController.h"
#include "world/MovableStatic.h"
#include "world/ParticleSpawnTrailImpact.h"
#include "world/PreviewCameraController.h"
#include "world/SelectController.h"

namespace quorvanta {

void RegisterCameraComponents(platform::ComponentRegistry& registry) {
    // The template needs the complete class, hence the includes above. Scene data that names a
    // component must match the string, so renaming a class alone leaves its key unchanged.
    registry.Register<CameraMovementController>("CameraMovementController");
    registry.Register<CameraZoomController>("CameraZoomController");
    registry.Register<CameraScalerUtil>("CameraScalerUtil");
    registry.Register<PreviewCameraController>("PreviewCameraController");
    registry.Register<ParticleSpawnTrailImpact>("ParticleSpawnTrailImpact");
    registry.Register<MovableStatic>("MovableStatic");
    registry.Register<SelectController>("SelectController");
}

}  // namespace quorvanta
