/*
 * Loads a camera's settings from scene fields, finds the main camera among the engine's objects
 * and works out the proportions of the screen. Deserialize passes each present value as the
 * fallback for its field, so the defaults come from the class.
 */
#include "platform/graphics/Camera.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Screen.h"

namespace platform {

void Camera::Deserialize(SceneFields& fields) {
    fieldOfView = fields.Float("fieldOfView", fieldOfView);
    orthographic = fields.Bool("orthographic", orthographic);
    orthographicSize = fields.Float("orthographicSize", orthographicSize);
    mainCamera = fields.Bool("mainCamera", mainCamera);
    // An empty name leaves targetTexture as it was; otherwise the camera gets a new texture object
    // with no size yet.
    if (std::string texture = fields.String("targetTexture"); !texture.empty())
        targetTexture = std::make_shared<RenderTexture>(RenderTexture{texture, 0, 0});
}

float Camera::aspect() const {
    const Screen& screen = Screen::Current();
    // A screen without height gives 0 instead of dividing by zero.
    return screen.height() > 0 ? screen.width() / screen.height() : 0;
}

Camera* Camera::main() {
    for (auto* c : Engine::Current().FindObjectsOfType<Camera>())
        if (c->mainCamera && c->isActiveAndEnabled()) return c;
    return nullptr;
}

}  // namespace platform
