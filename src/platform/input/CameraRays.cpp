/*
 * Converts between screen points and the world through a camera, and cuts rays with planes.
 * ScreenPointToRay maps a pixel to the range -1 to 1 and spreads it along the camera's right and
 * up axes; WorldToScreenPoint goes the other way through the camera's matrices.
 */
#include "platform/input/CameraRays.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/Camera.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/Screen.h"

namespace platform {

Vector3 Ray::GetPoint(float distance) const { return origin + direction * distance; }

Plane Plane::Through(Vector3 normal, Vector3 point) {
    Vector3 n = Normalized(normal);
    // The normal is made unit length first, so the dot product is a true distance: normal (0, 2,
    // 0) through (3, 2, 5) gives (0, 1, 0) and 2.
    return {n, Dot(n, point)};
}

std::optional<float> Plane::Raycast(const Ray& ray) const {
    float along = Dot(normal, ray.direction);
    if (std::abs(along) < 1e-6f) return std::nullopt;
    // Solves Dot(normal, origin + direction * t) = distance for t. From (0, 10, 0) straight down
    // to the ground plane: (0 - 10) / -1 = 10.
    float t = (distance - Dot(normal, ray.origin)) / along;
    if (t < 0) return std::nullopt;
    return t;
}

Ray ScreenPointToRay(const Camera& camera, Vector2 p) {
    const Screen& screen = Screen::Current();
    // Sizes of zero or less count as 1, which keeps the divisions below valid.
    float w = screen.width() > 0 ? screen.width() : 1, h = screen.height() > 0 ? screen.height() : 1;
    // On an 800 pixel wide screen x = 0 gives -1, 400 gives 0 and 800 gives 1.
    float nx = 2 * p.x / w - 1, ny = 2 * p.y / h - 1;
    const GameObject* o = camera.gameObject();
    if (!o) return {{}, {0, 0, 1}};
    Vector3 origin = WorldPosition(*o), right = RightOf(*o), up = UpOf(*o), forward = ForwardOf(*o);
    float aspect = w / h;
    if (camera.orthographic) {
        // Orthographic rays are parallel: the point shifts the origin, not the direction.
        // orthographicSize is half the height of the view.
        float half = camera.orthographicSize;
        return {origin + right * (nx * half * aspect) + up * (ny * half), forward};
    }
    // Dividing by 360 halves the vertical angle and converts it to radians: 60 degrees gives tan
    // 30, about 0.577.
    float tanHalf = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    return {origin, Normalized(forward + right * (nx * tanHalf * aspect) + up * (ny * tanHalf))};
}

Vector3 WorldToScreenPoint(const Camera& camera, Vector3 worldPoint) {
    const Screen& screen = Screen::Current();
    float w = screen.width(), h = screen.height();
    CameraMatrices matrices = CameraMatrices::Of(camera, h > 0 ? w / h : 1);
    Vector3 inCamera = matrices.view.MultiplyPoint(worldPoint);
    Vector3 clip = matrices.projection.MultiplyPoint(inCamera);
    // Undoes the -1 to 1 mapping: clip x 0 on 800 pixels gives 400. Depth is taken from camera
    // space, before projection.
    return {(clip.x + 1) / 2 * w, (clip.y + 1) / 2 * h, inCamera.z};
}

}  // namespace platform
