#pragma once
// What draws an object of the world: its shared material and the sorting
// layer and order it is drawn in. Headless it only keeps them.
#include <string>

#include "platform/scene/Component.h"

namespace platform {

class Renderer : public Component {
public:
    std::string material;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void Deserialize(SceneFields& fields) override;
};

}  // namespace platform
