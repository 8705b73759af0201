#pragma once
// Scales a root canvas with the screen: the canvas's scale factor is the
// screen size over the reference resolution, matched between the width
// (matchWidthOrHeight 0) and the height (1) in logarithmic space, applied
// every frame to the canvas on the same object.
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{800, 600};
    float matchWidthOrHeight = 0;

    void Deserialize(SceneFields& fields) override;
    void Update() override;
    float ScaleFactor() const;
};

}  // namespace platform
