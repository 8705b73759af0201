#pragma once
// Rotations as unit quaternions, to blend two orientations (spherical
// interpolation) and to turn an object about one of its own axes. They read
// and write the transforms' Euler angles (degrees, applied about z, then x,
// then y, as Matrix4x4::Rotate does).
#include "platform/scene/GameObject.h"

namespace platform {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    static Quaternion Identity() { return {}; }
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    static Quaternion Euler(Vector3 degrees);
    // Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const;

    Quaternion operator*(const Quaternion& o) const;
    Vector3 Rotate(Vector3 v) const;
    // From a to b by t (clamped to 0..1) along the shorter arc.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // The angle in degrees between two rotations.
    static float Angle(Quaternion a, Quaternion b);
};

}  // namespace platform
