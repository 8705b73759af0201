#pragma once
// Links a crate on a conveyor belt to the pooled box it carries: the belt
// attaches the box under posBox, records it in box, and gives both back to
// the world pool together.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace presentation {

class BoxAnimationHelper : public platform::Component {
public:
    platform::Ref<platform::GameObject> posBox;
    platform::Ref<platform::GameObject> box;

    void Deserialize(platform::SceneFields& fields) override;
};

}  // namespace presentation
