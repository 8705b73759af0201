#pragma once
// An object's place in the world, read and set through its parents' transforms:
// world position, its own axes as world directions, and points moved between
// the world and the object's own space.
#include "platform/scene/GameObject.h"

namespace platform {

Vector3 WorldPosition(const GameObject& object);
// Moves the object so that its origin lands on `position` (its parents stay).
void SetWorldPosition(GameObject& object, Vector3 position);
// Its own x, y and z axes in the world, of unit length.
Vector3 RightOf(const GameObject& object);
Vector3 UpOf(const GameObject& object);
Vector3 ForwardOf(const GameObject& object);
// A world point in the object's own space, and back.
Vector3 InverseTransformPoint(const GameObject& object, Vector3 worldPoint);
Vector3 TransformPoint(const GameObject& object, Vector3 localPoint);

}  // namespace platform
