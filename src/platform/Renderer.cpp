/*
 * Fills a renderer's material and sorting settings from scene fields, passing each member's
 * present value with its name.
 */
#include "platform/Renderer.h"

#include "platform/SceneFields.h"

namespace platform {

void Renderer::Deserialize(SceneFields& fields) {
    material = fields.String("material", material);
    sortingLayerName = fields.String("sortingLayerName", sortingLayerName);
    sortingOrder = fields.Int("sortingOrder", sortingOrder);
}

}  // namespace platform
