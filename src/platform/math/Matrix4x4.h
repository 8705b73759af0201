#pragma once
// 4x4 matrices for placing objects and cameras. The world is left-handed, as
// the game's scenes are written: x right, y up, z forward, a camera looking
// along its +z. Rotations are Euler angles in degrees applied about z, then
// x, then y. Column vectors: p' = M * p; elements stored column by column, as
// OpenGL takes them.
#include <array>

#include "platform/scene/GameObject.h"

namespace platform {

class Camera;

struct Matrix4x4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int column) { return m[static_cast<size_t>(column * 4 + row)]; }
    float at(int row, int column) const { return m[static_cast<size_t>(column * 4 + row)]; }
    const float* data() const { return m.data(); }

    static Matrix4x4 Identity() { return {}; }
    static Matrix4x4 Translate(Vector3 t);
    static Matrix4x4 Scale(Vector3 s);
    static Matrix4x4 Rotate(Vector3 eulerDegrees);
    // Translation * rotation * scale.
    static Matrix4x4 TRS(Vector3 position, Vector3 eulerDegrees, Vector3 scale);
    // Clip space as OpenGL wants it (x, y, z in -1..1) from the camera's own
    // left-handed space: vertical field of view in degrees.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
    // `halfHeight` world units above and below the centre.
    static Matrix4x4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;      // with the perspective divide
    Vector3 MultiplyVector(Vector3 v) const;     // no translation
    // Inverse of a matrix made of translations, rotations and non-zero scales.
    Matrix4x4 InverseAffine() const;
    bool operator==(const Matrix4x4&) const = default;
};

// Where an object's local space sits in the world: its transform composed with its parents'.
Matrix4x4 LocalToWorldMatrix(const GameObject& object);

// What a camera sees, for a screen of that aspect (width / height): the view
// (world to the camera's space) and the projection to clip space.
struct CameraMatrices {
    static constexpr float kNearPlane = 0.3f;
    static constexpr float kFarPlane = 5000.0f;
    Matrix4x4 view;
    Matrix4x4 projection;
    Matrix4x4 ViewProjection() const { return projection * view; }
    static CameraMatrices Of(const Camera& camera, float aspect);
};

}  // namespace platform
