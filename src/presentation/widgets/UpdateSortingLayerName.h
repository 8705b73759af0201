#pragma once
// Moves every canvas, or every renderer, at or under its object to the
// sorting layer newLayerName; both are bound in scene data
// ("UpdateCanvases", "UpdateRenderers").
#include <string>

#include "platform/scene/Component.h"

namespace presentation {

class UpdateSortingLayerName : public platform::Component {
public:
    std::string newLayerName = "UI";

    void Deserialize(platform::SceneFields& fields) override;
    void UpdateCanvases();
    void UpdateRenderers();
};

}  // namespace presentation
