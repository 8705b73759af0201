/*
 * Converts between local and world placement by walking the parent chain: positions go through
 * matrices, angles through plain sums. StepOnto, Face and MoveTowards are built on these getters
 * and setters, so they work whatever parents the two objects have.
 */
#include "world/map/WorldTransforms.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/math/Matrix4x4.h"

namespace quorvanta::world {

namespace {
platform::Vector3 Add(platform::Vector3 a, platform::Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
platform::Vector3 Sub(platform::Vector3 a, platform::Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
}  // namespace

platform::Vector3 WorldPosition(const platform::GameObject& object) {
    return platform::LocalToWorldMatrix(object).MultiplyPoint({0, 0, 0});
}

// The sum is not wrapped to 360: a child at 200 under a parent at 200 gives 400. It holds only
// while the chain turns about one axis.
platform::Vector3 WorldEulerAngles(const platform::GameObject& object) {
    platform::Vector3 sum;
    for (const platform::GameObject* o = &object; o; o = o->parent()) sum = Add(sum, o->transform.localEulerAngles);
    return sum;
}

void SetWorldPosition(platform::GameObject& object, platform::Vector3 position) {
    if (!object.parent()) {
        object.transform.localPosition = position;
        return;
    }
    object.transform.localPosition =
        platform::LocalToWorldMatrix(*object.parent()).InverseAffine().MultiplyPoint(position);
}

void SetWorldEulerAngles(platform::GameObject& object, platform::Vector3 angles) {
    // With parents summing to 90, a wanted world angle of 120 is stored as a local 30.
    object.transform.localEulerAngles = object.parent() ? Sub(angles, WorldEulerAngles(*object.parent())) : angles;
}

void StepOnto(platform::GameObject& object, const platform::GameObject& spot) {
    SetWorldPosition(object, WorldPosition(spot));
    SetWorldEulerAngles(object, WorldEulerAngles(spot));
    object.transform.localScale = {1, 1, 1};
}

void Face(platform::GameObject& object, const platform::GameObject& target) {
    platform::Vector3 d = Sub(WorldPosition(target), WorldPosition(object));
    // A target straight above or below, or at the same place, gives no direction, so the object
    // keeps its rotation.
    if (std::abs(d.x) < 1e-6f && std::abs(d.z) < 1e-6f) return;
    // Yaw 0 looks along +z, hence x before z: an offset of (1, 0, 0) gives 90 degrees. Pitch and
    // roll are kept below.
    float yaw = std::atan2(d.x, d.z) * 180.0f / std::numbers::pi_v<float>;
    platform::Vector3 angles = WorldEulerAngles(object);
    SetWorldEulerAngles(object, {angles.x, yaw, angles.z});
}

float Distance(platform::Vector3 a, platform::Vector3 b) {
    platform::Vector3 d = Sub(a, b);
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

bool MoveTowards(platform::GameObject& object, const platform::GameObject& target, float step) {
    platform::Vector3 from = WorldPosition(object), to = WorldPosition(target);
    float remaining = Distance(from, to);
    // Also keeps the division below from meeting a zero distance.
    if (remaining <= 0.001f) return true;
    // With 5 left and a step of 2, t is 0.4 and 3 remain, so the result is false. A step of 5 or
    // more gives t = 1, landing on the target without overshoot.
    float t = std::min(step, remaining) / remaining;
    SetWorldPosition(object, Add(from, {(to.x - from.x) * t, (to.y - from.y) * t, (to.z - from.z) * t}));
    return remaining - std::min(step, remaining) <= 0.001f;
}

}  // namespace quorvanta::world
