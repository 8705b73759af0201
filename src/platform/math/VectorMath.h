/*
 * Supplies the vector struct with operators and geometry helpers as free inline functions.
 * Operands are taken by value, so just the compound assignments change one. Length is built on
 * Dot, and Distance and Normalized on Length, so a change to either of the first two reaches the
 * rest.
 */
#pragma once
// Arithmetic on the 3D vector of the transforms: sums, scaling, dot and
// cross products, lengths and interpolation.
#include <algorithm>
#include <cmath>

#include "platform/math/Vector3.h"

namespace platform {

inline Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
inline Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline Vector3 operator*(float k, Vector3 a) { return a * k; }
inline Vector3 operator/(Vector3 a, float k) { return {a.x / k, a.y / k, a.z / k}; }
inline Vector3& operator+=(Vector3& a, Vector3 b) { return a = a + b; }
inline Vector3& operator-=(Vector3& a, Vector3 b) { return a = a - b; }

inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: x cross y gives z, and swapping the operands flips the sign.
inline Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vector3 a) { return std::sqrt(Dot(a, a)); }
inline float Distance(Vector3 a, Vector3 b) { return Length(a - b); }
// The unit vector along `a`; zero for a (nearly) zero vector.
inline Vector3 Normalized(Vector3 a) {
    float len = Length(a);
    // The threshold avoids blowing rounding noise up into an arbitrary direction, so callers must
    // be ready for a zero result.
    return len > 1e-5f ? a / len : Vector3{};
}
// From 0 to 10, t = 1.5 stops at 10 here and reaches 15 in LerpUnclamped.
inline Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
// Works per component, so the result may equal neither input: (1, 5, 0) and (3, 2, 0) give (1, 2,
// 0).
inline Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
inline Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

}  // namespace platform
