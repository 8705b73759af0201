#pragma once
// Registers the world's camera components, scene helpers and selectables
// under their type names: CameraMovementController, CameraZoomController,
// CameraScalerUtil, PreviewCameraController, ParticleSpawnTrailImpact,
// MovableStatic, SelectController.
namespace platform {
class ComponentRegistry;
}

namespace quorvanta {

void RegisterCameraComponents(platform::ComponentRegistry& registry);

}  // namespace quorvanta
