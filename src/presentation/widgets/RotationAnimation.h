#pragma once
// Turns its object 50 degrees about its own vertical axis every frame: a
// fixed step per frame, not scaled by the frame time.
#include "platform/scene/Component.h"

namespace presentation {

class RotationAnimation : public platform::Component {
public:
    static constexpr float kDegreesPerFrame = 50;
    void Update() override;
};

}  // namespace presentation
