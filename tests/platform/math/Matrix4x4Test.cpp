#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "platform/graphics/Camera.h"

using namespace platform;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

}  // namespace

TEST(Matrix4x4Test, RotationsTurnTheLeftHandedAxesAsScenesExpect) {
    struct Case {
        Vector3 euler, point, expected;
    } cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // turning right: forward becomes right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitching 90: forward looks down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // rolling: right becomes up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // x before y: still straight down
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},   // z first, then y leaves up alone
    };
    for (const auto& c : cases) ExpectNear(Matrix4x4::Rotate(c.euler).MultiplyPoint(c.point), c.expected);
}

TEST(Matrix4x4Test, TrsScalesThenTurnsThenMovesAndTheInverseUndoesIt) {
    Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, {0, 90, 0}, {2, 3, 4});
    ExpectNear(m.MultiplyPoint({0, 0, 1}), {14, 0, 0});
    ExpectNear(m.MultiplyPoint({0, 1, 0}), {10, 3, 0});
    Matrix4x4 back = m.InverseAffine() * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(back.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
}

TEST(Matrix4x4Test, WorldMatrixComposesTheParents) {
    GameObject root("Root");
    root.transform.localPosition = {0, 5, 0};
    root.transform.localEulerAngles = {0, 90, 0};
    GameObject* child = root.CreateChild("Child");
    child->transform.localPosition = {0, 0, 2};
    ExpectNear(LocalToWorldMatrix(*child).MultiplyPoint({}), {2, 5, 0});
}

TEST(Matrix4x4Test, CameraSeesAlongItsForwardAxisIntoClipSpace) {
    GameObject object("Camera");
    object.transform.localPosition = {0, 10, 0};
    object.transform.localEulerAngles = {90, 0, 0};  // looking straight down
    object.transform.localScale = {3, 3, 3};         // a scaled camera does not zoom
    auto* camera = object.AddComponent<Camera>();
    camera->fieldOfView = 90;

    CameraMatrices m = CameraMatrices::Of(*camera, 2.0f);
    Matrix4x4 vp = m.ViewProjection();
    Vector3 below = vp.MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(below.x, 0, 1e-4f);
    EXPECT_NEAR(below.y, 0, 1e-4f);
    // With a 90 degree field of view the top edge is one unit away per unit of depth.
    EXPECT_NEAR(vp.MultiplyPoint({0, 0, 10}).y, 1, 1e-4f);  // +z on the ground is up on screen
    EXPECT_NEAR(vp.MultiplyPoint({20, 0, 0}).x, 1, 1e-4f);  // the aspect of 2 widens x
    EXPECT_NEAR(vp.MultiplyPoint({0, 10 - CameraMatrices::kNearPlane, 0}).z, -1, 1e-3f);
    EXPECT_NEAR(vp.MultiplyPoint({0, 10 - CameraMatrices::kFarPlane, 0}).z, 1, 1e-3f);

    camera->orthographic = true;
    camera->orthographicSize = 5;
    vp = CameraMatrices::Of(*camera, 2.0f).ViewProjection();
    EXPECT_NEAR(vp.MultiplyPoint({0, 0, 5}).y, 1, 1e-4f);
    EXPECT_NEAR(vp.MultiplyPoint({10, 0, 0}).x, 1, 1e-4f);
}
