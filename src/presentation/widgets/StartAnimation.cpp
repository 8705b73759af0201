/*
 * Reads the name of the animator's current state in Start and plays that state again from a random
 * point.
 */
#include "presentation/widgets/StartAnimation.h"

#include "platform/core/RandomSource.h"
#include "platform/media/Animator.h"
#include "platform/scene/GameObject.h"

namespace presentation {

void StartAnimation::Start() {
    auto* animator = gameObject()->GetComponent<platform::Animator>();
    if (!animator) return;
    animator->Play(animator->GetCurrentStateName(0), -1, static_cast<float>(platform::RandomSource::Get().Value()));
}

}  // namespace presentation
