/*
 * Fills a camera from its serialized scene fields, passing each member's present value along with
 * the field's name.
 */
#include "platform/Camera.h"

#include "platform/SceneFields.h"

namespace platform {

void Camera::Deserialize(SceneFields& fields) {
    fieldOfView = fields.Float("fieldOfView", fieldOfView);
    orthographic = fields.Bool("orthographic", orthographic);
    orthographicSize = fields.Float("orthographicSize", orthographicSize);
    // A non-empty name makes a new 0 x 0 texture, so two cameras naming the same one hold separate
    // objects; an empty name leaves targetTexture as it was.
    if (std::string texture = fields.String("targetTexture"); !texture.empty())
        targetTexture = std::make_shared<RenderTexture>(RenderTexture{texture, 0, 0});
}

}  // namespace platform
