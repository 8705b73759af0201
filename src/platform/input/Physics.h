#pragma once
// Box colliders and ray casts against them. A collider is a box of `size`
// around `center`, in its object's own space (so it turns and scales with the
// object). A ray cast looks at the active, enabled colliders of every loaded
// scene on the layers asked for and reports the hits by distance.
//
//   {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [2, 1, 2]}
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/CameraRays.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace platform {

class BoxCollider : public Component {
public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    void Deserialize(SceneFields& fields) override;
    // Distance along the ray to where it enters the box; none when it misses.
    std::optional<float> Raycast(const Ray& ray, float maxDistance) const;
};

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Vector3 point;
    float distance = 0;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer when `layers` is empty.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, const std::vector<std::string>& layers = {},
                                              float maxDistance = kInfinity);
    // The nearest hit.
    static std::optional<RaycastHit> Raycast(const Ray& ray, const std::vector<std::string>& layers = {},
                                             float maxDistance = kInfinity);
};

}  // namespace platform
