#pragma once
// World-space placement of the map's objects. Positions compose through the
// whole parent chain; rotations of the map are turns about the vertical axis
// (plus the markers' fixed tilts), so world angles are the sum of the chain's
// angles and setting a world angle subtracts the parents'.
#include "platform/scene/GameObject.h"

namespace quorvanta::world {

platform::Vector3 WorldPosition(const platform::GameObject& object);
platform::Vector3 WorldEulerAngles(const platform::GameObject& object);
void SetWorldPosition(platform::GameObject& object, platform::Vector3 position);
void SetWorldEulerAngles(platform::GameObject& object, platform::Vector3 angles);
// Puts the object on the spot: the spot's world position and rotation, local scale 1.
void StepOnto(platform::GameObject& object, const platform::GameObject& spot);
// Turns the object about the vertical axis to face the target's position.
void Face(platform::GameObject& object, const platform::GameObject& target);
// Moves the object toward the target by at most `step`; true once it is
// within 0.001 of it (it is then left where it got to).
bool MoveTowards(platform::GameObject& object, const platform::GameObject& target, float step);
float Distance(platform::Vector3 a, platform::Vector3 b);

}  // namespace quorvanta::world
