#pragma once
// A 2D float vector (the 3D one is in Vector3.h).
namespace platform {

struct Vector2 {
    float x = 0, y = 0;
    bool operator==(const Vector2&) const = default;
    Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Component-wise product.
    Vector2 Scale(Vector2 o) const { return {x * o.x, y * o.y}; }
};

}  // namespace platform
