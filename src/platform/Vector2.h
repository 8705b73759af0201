#pragma once
// A 2D float vector (the 3D one lives with the transform in GameObject.h).
namespace platform {

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
};

}  // namespace platform
