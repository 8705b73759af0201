/*
 * Builds the matrices that carry points from an object's local space to the world, on to a
 * camera's space and into clip space. A new matrix is the identity, so each builder writes just
 * the entries that differ. In a product the right-hand factor acts first, which fixes the order of
 * factors in TRS and in the walk up the parents. CameraMatrices::Of combines these pieces: it
 * places the camera in the world, inverts that placement for the view and picks a projection.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/Camera.h"

namespace platform {
namespace {

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

// Axes 0, 1 and 2 are x, y and z. Taking a and b in cyclic order keeps the signs consistent: for
// axis 1, a = 2 and b = 0, so 90 degrees about y turns +z to +x.
Matrix4x4 RotationAbout(int axis, float degrees) {
    float c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    int a = (axis + 1) % 3, b = (axis + 2) % 3;  // the plane the rotation turns
    Matrix4x4 r;
    r.at(a, a) = c;
    r.at(a, b) = -s;
    r.at(b, a) = s;
    r.at(b, b) = c;
    return r;
}

}  // namespace

Matrix4x4 Matrix4x4::Translate(Vector3 t) {
    Matrix4x4 r;
    r.at(0, 3) = t.x;
    r.at(1, 3) = t.y;
    r.at(2, 3) = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 r;
    r.at(0, 0) = s.x;
    r.at(1, 1) = s.y;
    r.at(2, 2) = s.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Vector3 e) {
    return RotationAbout(1, e.y) * RotationAbout(0, e.x) * RotationAbout(2, e.z);
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale) {
    return Translate(position) * Rotate(eulerDegrees) * Scale(scale);
}

Matrix4x4 Matrix4x4::Perspective(float fieldOfViewDegrees, float aspect, float n, float f) {
    // The cotangent of half the vertical angle. At 90 degrees it is 1, so a point as high as it is
    // deep lands on the edge of the view.
    float focal = 1.0f / std::tan(Radians(fieldOfViewDegrees) / 2);
    Matrix4x4 r;
    r.at(0, 0) = focal / aspect;
    r.at(1, 1) = focal;
    // Together with the next entry this maps depth to -1..1 after the divide: z = n gives -n / n =
    // -1 and z = f gives f / f = 1.
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    // w takes the depth z, so the divide shrinks distant points; the identity's 1 in the corner
    // must be cleared for that.
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

Matrix4x4 Matrix4x4::Orthographic(float halfHeight, float aspect, float n, float f) {
    Matrix4x4 r;
    r.at(0, 0) = 1 / (halfHeight * aspect);
    r.at(1, 1) = 1 / halfHeight;
    // Here w stays 1, and depth maps directly: z = n gives (2n - f - n) / (f - n) = -1, and z = f
    // gives 1.
    r.at(2, 2) = 2 / (f - n);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    float v[4];
    for (int row = 0; row < 4; ++row) v[row] = at(row, 0) * p.x + at(row, 1) * p.y + at(row, 2) * p.z + at(row, 3);
    // Where w is 0 the coordinates are returned undivided.
    float w = v[3] != 0 ? v[3] : 1;
    return {v[0] / w, v[1] / w, v[2] / w};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 d) const {
    return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z, at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
            at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
}

Matrix4x4 Matrix4x4::InverseAffine() const {
    // Inverse of the 3x3 part by cofactors, then the translation moved back through it.
    auto a = [this](int r, int c) { return at(r, c); };
    // These three cofactors serve twice: for the determinant along the first row, and as the first
    // column of the inverse.
    float c00 = a(1, 1) * a(2, 2) - a(1, 2) * a(2, 1);
    float c01 = a(1, 2) * a(2, 0) - a(1, 0) * a(2, 2);
    float c02 = a(1, 0) * a(2, 1) - a(1, 1) * a(2, 0);
    float det = a(0, 0) * c00 + a(0, 1) * c01 + a(0, 2) * c02;
    // A determinant of 0, as a zero scale gives, produces zeros in the 3x3 part rather than
    // infinities.
    float inv = det != 0 ? 1 / det : 0;
    Matrix4x4 r;
    r.at(0, 0) = c00 * inv;
    r.at(0, 1) = (a(0, 2) * a(2, 1) - a(0, 1) * a(2, 2)) * inv;
    r.at(0, 2) = (a(0, 1) * a(1, 2) - a(0, 2) * a(1, 1)) * inv;
    r.at(1, 0) = c01 * inv;
    r.at(1, 1) = (a(0, 0) * a(2, 2) - a(0, 2) * a(2, 0)) * inv;
    r.at(1, 2) = (a(0, 2) * a(1, 0) - a(0, 0) * a(1, 2)) * inv;
    r.at(2, 0) = c02 * inv;
    r.at(2, 1) = (a(0, 1) * a(2, 0) - a(0, 0) * a(2, 1)) * inv;
    r.at(2, 2) = (a(0, 0) * a(1, 1) - a(0, 1) * a(1, 0)) * inv;
    // If p' = A * p + t, then p = A^-1 * p' - A^-1 * t. MultiplyVector ignores the fourth column,
    // so r can be used before its translation is filled in.
    Vector3 t = r.MultiplyVector({a(0, 3), a(1, 3), a(2, 3)});
    r.at(0, 3) = -t.x;
    r.at(1, 3) = -t.y;
    r.at(2, 3) = -t.z;
    return r;
}

Matrix4x4 LocalToWorldMatrix(const GameObject& object) {
    const Transform& t = object.transform;
    Matrix4x4 local = Matrix4x4::TRS(t.localPosition, t.localEulerAngles, t.localScale);
    // The parent stands on the left so that the local transform acts first. The chain is walked to
    // the root on every call; nothing is cached.
    return object.parent() ? LocalToWorldMatrix(*object.parent()) * local : local;
}

CameraMatrices CameraMatrices::Of(const Camera& camera, float aspect) {
    CameraMatrices out;
    // A camera without an object keeps the identity view, at the origin looking along +z.
    if (const GameObject* o = camera.gameObject()) {
        // The camera's place and turn only: its scale does not zoom the view.
        Matrix4x4 world = LocalToWorldMatrix(*o);
        Vector3 origin = world.MultiplyPoint({});
        auto unit = [](Vector3 v) {
            float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
            return len > 0 ? Vector3{v.x / len, v.y / len, v.z / len} : v;
        };
        Vector3 axes[3] = {unit(world.MultiplyVector({1, 0, 0})), unit(world.MultiplyVector({0, 1, 0})),
                           unit(world.MultiplyVector({0, 0, 1}))};
        Matrix4x4 placed = Matrix4x4::Translate(origin);
        for (int c = 0; c < 3; ++c) {
            placed.at(0, c) = axes[c].x;
            placed.at(1, c) = axes[c].y;
            placed.at(2, c) = axes[c].z;
        }
        // Under an unevenly scaled parent the axes can be skewed even at unit length. The full
        // inverse handles that, where a plain transpose would not.
        out.view = placed.InverseAffine();
    }
    // Both projections divide by the aspect, so zero or a negative value is replaced by 1.
    aspect = aspect > 0 ? aspect : 1;
    out.projection = camera.orthographic
                         ? Matrix4x4::Orthographic(camera.orthographicSize, aspect, kNearPlane, kFarPlane)
                         : Matrix4x4::Perspective(camera.fieldOfView, aspect, kNearPlane, kFarPlane);
    return out;
}

}  // namespace platform
