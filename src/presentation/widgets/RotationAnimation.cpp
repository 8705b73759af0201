/*
 * Advances the y angle on each update and wraps it: 350 + 50 gives 40.
 */
#include "presentation/widgets/RotationAnimation.h"

#include <cmath>

#include "platform/scene/GameObject.h"

namespace presentation {

void RotationAnimation::Update() {
    float& y = gameObject()->transform.localEulerAngles.y;
    y = std::fmod(y + kDegreesPerFrame, 360.0f);
}

}  // namespace presentation
