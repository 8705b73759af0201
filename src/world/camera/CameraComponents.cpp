/*
 * Ties the camera, selection and scene helper types to the strings by which scene data names them,
 * as one batch of calls on the registry passed in. The strings are independent of the C++ names,
 * so a renamed class must keep its string for existing scenes to load.
 */
#include "world/camera/CameraComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "world/camera/CameraMovementController.h"
#include "world/camera/CameraScalerUtil.h"
#include "world/camera/CameraZoomController.h"
#include "world/camera/PreviewCameraController.h"
#include "world/effects/ParticleSpawnTrailImpact.h"
#include "world/map/MovableStatic.h"
#include "world/selection/SelectController.h"

namespace quorvanta {

void RegisterCameraComponents(platform::ComponentRegistry& registry) {
    registry.Register<CameraMovementController>("CameraMovementController");
    registry.Register<CameraZoomController>("CameraZoomController");
    registry.Register<CameraScalerUtil>("CameraScalerUtil");
    registry.Register<PreviewCameraController>("PreviewCameraController");
    registry.Register<ParticleSpawnTrailImpact>("ParticleSpawnTrailImpact");
    registry.Register<MovableStatic>("MovableStatic");
    registry.Register<SelectController>("SelectController");
}

}  // namespace quorvanta
