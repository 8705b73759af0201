/*
 * Stores a rotation as an axis scaled by the sine of half its angle, with the cosine in w. Euler
 * is a product of three AngleAxis turns, and eulerAngles undoes it through entries of the
 * equivalent rotation matrix. Rotate, eulerAngles and Angle expect unit length. The product does
 * not renormalise, so long chains of products can drift from it.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

float Wrap(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360;
    // Adding 360 to a tiny negative angle can round to exactly 360, which is returned as 0 to keep
    // the range half open.
    return d >= 360 ? 0 : d;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float len = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (len < 1e-6f) return {};
    // Dividing by len lets the axis have any usable length: 90 degrees about (0, 2, 0) gives y = 2
    // * 0.354 = 0.707 and w = 0.707.
    float half = degrees / kDegrees / 2, s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 e) {
    return AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
}

Vector3 Quaternion::eulerAngles() const {
    // The rotation matrix's entries that the z-x-y order leaves readable.
    float m12 = 2 * (y * z - w * x);
    float m02 = 2 * (x * z + w * y), m22 = 1 - 2 * (x * x + y * y);
    float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
    // Rounding can push the value just past 1, where asin would return NaN.
    float ex = std::asin(std::clamp(-m12, -1.0f, 1.0f));
    float ey = 0, ez = 0;
    if (std::abs(m12) < 0.9999f) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {  // looking straight up or down: the turn about z folds into y
        float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
        // Pitched up or down by 90 degrees, y and z turn about one line. At x = 90, angles y = 50
        // and z = 20 read back as y = 30 and z = 0.
        ey = std::atan2(-m20, m00);
    }
    return {Wrap(ex * kDegrees), Wrap(ey * kDegrees), Wrap(ez * kDegrees)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::Rotate(Vector3 v) const {
    Quaternion p{v.x, v.y, v.z, 0};
    Quaternion conj{-x, -y, -z, w};
    Quaternion r = (*this) * p * conj;
    return {r.x, r.y, r.z};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one picks the shorter arc.
    if (cosTheta < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa = 1 - t, wb = t;
    // For nearly equal rotations sin(theta) approaches 0, so the linear weights stay and the
    // normalisation below corrects the length.
    if (cosTheta < 0.9995f) {
        float theta = std::acos(cosTheta), s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quaternion r{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float len = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w);
    return len > 0 ? Quaternion{r.x / len, r.y / len, r.z / len, r.w / len} : Quaternion{};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as equal. The dot product is the cosine of half the
    // angle, hence the factor 2.
    float d = std::abs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2 * std::acos(std::min(d, 1.0f)) * kDegrees;
}

}  // namespace platform
