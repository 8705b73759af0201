/*
 * Converts between an object's own space and the world by way of its local-to-world matrix,
 * computed anew on each call. Going from world to local uses the inverse, which exists only if no
 * scale along the parent chain is zero.
 */
#include "platform/scene/WorldTransform.h"

#include "platform/math/Matrix4x4.h"
#include "platform/math/VectorMath.h"

namespace platform {

Vector3 WorldPosition(const GameObject& object) { return LocalToWorldMatrix(object).MultiplyPoint({}); }

void SetWorldPosition(GameObject& object, Vector3 position) {
    // A local position is relative to the parent, so the parent's matrix is inverted, not the
    // object's own. Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes
    // local (2, 0, 0).
    object.transform.localPosition =
        object.parent() ? LocalToWorldMatrix(*object.parent()).InverseAffine().MultiplyPoint(position) : position;
}

Vector3 RightOf(const GameObject& object) { return Normalized(LocalToWorldMatrix(object).MultiplyVector({1, 0, 0})); }
Vector3 UpOf(const GameObject& object) { return Normalized(LocalToWorldMatrix(object).MultiplyVector({0, 1, 0})); }
Vector3 ForwardOf(const GameObject& object) {
    return Normalized(LocalToWorldMatrix(object).MultiplyVector({0, 0, 1}));
}

Vector3 InverseTransformPoint(const GameObject& object, Vector3 worldPoint) {
    return LocalToWorldMatrix(object).InverseAffine().MultiplyPoint(worldPoint);
}

Vector3 TransformPoint(const GameObject& object, Vector3 localPoint) {
    return LocalToWorldMatrix(object).MultiplyPoint(localPoint);
}

}  // namespace platform
