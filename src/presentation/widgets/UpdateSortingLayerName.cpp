/*
 * Both update methods run the same walk over the object's tree and write newLayerName into the
 * components of one type.
 */
#include "presentation/widgets/UpdateSortingLayerName.h"

#include "platform/graphics/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Canvas.h"

namespace presentation {

namespace {

template <typename T>
void MoveAll(platform::GameObject& root, const std::string& layer) {
    root.Walk([&](platform::GameObject& o) {
        // An object may hold several components of the type, and each is moved.
        for (auto* c : o.GetComponents<T>()) c->sortingLayerName = layer;
    });
}

}  // namespace

void UpdateSortingLayerName::Deserialize(platform::SceneFields& fields) {
    // The present value is the fallback, so without the key the layer set in the header stays.
    newLayerName = fields.String("newLayerName", newLayerName);
}

void UpdateSortingLayerName::UpdateCanvases() { MoveAll<platform::Canvas>(*gameObject(), newLayerName); }

void UpdateSortingLayerName::UpdateRenderers() { MoveAll<platform::Renderer>(*gameObject(), newLayerName); }

}  // namespace presentation
