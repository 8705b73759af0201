// Rotations: Euler angles both ways, turning vectors, blending.
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include "platform/math/Matrix4x4.h"

namespace {

using platform::Quaternion;
using platform::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(QuaternionTest, EulerAnglesTurnAsTheTransformMatricesDo) {
    for (Vector3 e : {Vector3{30, 0, 0}, Vector3{0, 45, 0}, Vector3{10, 20, 30}, Vector3{300, 170, 5}}) {
        SCOPED_TRACE(e.x + e.y + e.z);
        Quaternion q = Quaternion::Euler(e);
        platform::Matrix4x4 m = platform::Matrix4x4::Rotate(e);
        // A rotation is linear, so agreeing on the three axes means agreeing on every vector.
        for (Vector3 v : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) ExpectNear(q.Rotate(v), m.MultiplyVector(v));
        // Different Euler angles can describe the same rotation, so the round trip is judged by
        // the angle between the two rotations and not by the numbers.
        Quaternion again = Quaternion::Euler(q.eulerAngles());
        EXPECT_LT(Quaternion::Angle(q, again), 0.05f);
    }
    ExpectNear(Quaternion::Euler({10, 20, 30}).eulerAngles(), {10, 20, 30});
}

TEST(QuaternionTest, SlerpBlendsAlongTheShorterArc) {
    Quaternion a = Quaternion::Euler({0, 0, 0}), b = Quaternion::Euler({0, 90, 0});
    ExpectNear(Quaternion::Slerp(a, b, 0.5f).eulerAngles(), {0, 45, 0});
    // The blend factor is held at 1: a factor of 2 gives the end rotation, not 180 degrees.
    ExpectNear(Quaternion::Slerp(a, b, 2).eulerAngles(), {0, 90, 0});
    // From 350 to 10 the short way is 20 degrees through 0, so the middle is no turn at all. The
    // long way round would pass 180.
    Quaternion c = Quaternion::Euler({0, 350, 0}), d = Quaternion::Euler({0, 10, 0});
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Slerp(c, d, 0.5f), Quaternion::Identity()), 0, 1e-2);
}

}  // namespace
