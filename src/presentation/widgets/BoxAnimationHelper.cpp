/*
 * Binds both object links from scene data; each callback stores the object it is given in its
 * handle.
 */
#include "presentation/widgets/BoxAnimationHelper.h"

#include "platform/scene/SceneFields.h"

namespace presentation {

void BoxAnimationHelper::Deserialize(platform::SceneFields& fields) {
    fields.Object("posBox", [this](platform::GameObject* o) { posBox = o; });
    fields.Object("box", [this](platform::GameObject* o) { box = o; });
}

}  // namespace presentation
