/*
 * Reads the material name and sorting settings shared by renderers, with the present values as
 * fallbacks for the fields.
 */
#include "platform/graphics/Renderer.h"

#include "platform/scene/SceneFields.h"

namespace platform {

void Renderer::Deserialize(SceneFields& fields) {
    material = fields.String("material", material);
    sortingLayerName = fields.String("sortingLayerName", sortingLayerName);
    sortingOrder = fields.Int("sortingOrder", sortingOrder);
}

}  // namespace platform
