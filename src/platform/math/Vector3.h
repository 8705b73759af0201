#pragma once
// A 3D float vector: positions, Euler angles in degrees and scales of the
// transforms (arithmetic on it is in VectorMath.h).
namespace platform {

struct Vector3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vector3&) const = default;
};

}  // namespace platform
