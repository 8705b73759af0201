#pragma once
// Rays from a camera through screen points (origin lower left, y up, in the
// screen's pixels), world points back onto the screen, and the flat plane
// rays are cut with.
#include <optional>

#include "platform/scene/GameObject.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Camera;

struct Ray {
    Vector3 origin;
    Vector3 direction;  // of unit length
    Vector3 GetPoint(float distance) const;
};

struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;  // from the origin along the normal
    static Plane Through(Vector3 normal, Vector3 point);
    // Distance along the ray to the plane; none when the ray runs parallel or away from it.
    std::optional<float> Raycast(const Ray& ray) const;
};

// The ray from the camera's position through the screen point (x, y).
Ray ScreenPointToRay(const Camera& camera, Vector2 screenPoint);
// The screen point a world point shows at; z is its distance in front of the camera.
Vector3 WorldToScreenPoint(const Camera& camera, Vector3 worldPoint);

}  // namespace platform
