/*
 * Adds a sprite name and tint to what the base renderer reads from the scene.
 */
#include "platform/graphics/SpriteRenderer.h"

#include "platform/scene/SceneFields.h"
#include "platform/ui/UiTypes.h"

namespace platform {

void SpriteRenderer::Deserialize(SceneFields& fields) {
    // This override replaces the base version, so without this call material and sorting would
    // stay unread.
    Renderer::Deserialize(fields);
    sprite = fields.String("sprite", sprite);
    color = ui_fields::ReadColor(fields, "color", color);
}

}  // namespace platform
