#pragma once
// The map's way into the scene's world object pool: every object the map,
// the belts, the characters and the drones show is a pooled copy.
#include <string>

#include "platform/scene/GameObject.h"

namespace quorvanta::world {

// An active copy of the named template, or null (logged) when the scene has
// no world pool or the pool has no such template.
platform::GameObject* TakeFromPool(const std::string& name);
// Hands a copy back at once: deactivated, parked under the pool.
void ReturnToPool(platform::GameObject* copy);
// Takes a copy and places it under the anchor at zero local position, identity
// rotation and unit scale.
platform::GameObject* PlaceUnder(const std::string& name, platform::GameObject& anchor);

}  // namespace quorvanta::world
