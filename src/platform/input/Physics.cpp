/*
 * Casts rays against box colliders. RaycastAll filters the engine's colliders by state and layer,
 * lets each one test the ray in its own space and sorts the hits by distance; Raycast takes the
 * first of them. The ray's direction must be of unit length for the results to be world distances.
 */
#include "platform/input/Physics.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/SceneFields.h"

namespace platform {

void BoxCollider::Deserialize(SceneFields& fields) {
    center = fields.Vector3Field("center", center);
    size = fields.Vector3Field("size", size);
}

std::optional<float> BoxCollider::Raycast(const Ray& ray, float maxDistance) const {
    if (!gameObject()) return std::nullopt;
    // Slabs of the box in its own space; the ray's parameter stays the world distance.
    Matrix4x4 toLocal = LocalToWorldMatrix(*gameObject()).InverseAffine();
    // The local direction is not normalised again: in an object scaled by 2 a unit direction
    // becomes 0.5 long, so t still counts world units.
    Vector3 o = toLocal.MultiplyPoint(ray.origin), d = toLocal.MultiplyVector(ray.direction);
    Vector3 lo = center - size / 2, hi = center + size / 2;
    // The span of the ray still inside every slab so far. Starting at 0 drops boxes behind the
    // origin and makes a ray that starts inside hit at 0.
    float enter = 0, exit = maxDistance;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z};
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
        // Parallel to this pair of faces: dividing would blow up, so the ray either lies between
        // them throughout or misses.
        if (std::abs(ds[axis]) < 1e-9f) {
            if (os[axis] < los[axis] || os[axis] > his[axis]) return std::nullopt;
            continue;
        }
        float t1 = (los[axis] - os[axis]) / ds[axis], t2 = (his[axis] - os[axis]) / ds[axis];
        // A ray heading in the negative direction meets the high face first.
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        // A box from z 4 to 6, seen from the origin along z, gives enter 4 and exit 6; with
        // maxDistance 3, exit stays 3 and it is a miss.
        if (enter > exit) return std::nullopt;
    }
    return enter;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, const std::vector<std::string>& layers,
                                            float maxDistance) {
    std::vector<RaycastHit> hits;
    for (auto* collider : Engine::Current().FindObjectsOfType<BoxCollider>()) {
        if (!collider->isActiveAndEnabled()) continue;
        const std::string& layer = collider->gameObject()->layer;
        if (!layers.empty() && std::find(layers.begin(), layers.end(), layer) == layers.end()) continue;
        if (auto distance = collider->Raycast(ray, maxDistance))
            hits.push_back({collider, ray.GetPoint(*distance), *distance});
    }
    // Stable, so hits at equal distances keep the order in which the colliders were found.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, const std::vector<std::string>& layers,
                                           float maxDistance) {
    auto hits = RaycastAll(ray, layers, maxDistance);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

}  // namespace platform
