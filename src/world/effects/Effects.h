#pragma once
// Playing and stopping an effect object: every particle system of it and its children.
#include "platform/scene/GameObject.h"

namespace quorvanta {

void PlayEffects(platform::GameObject* root);
void StopEffects(platform::GameObject* root);

}  // namespace quorvanta
