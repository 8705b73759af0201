// The preview camera's path between its far and near viewpoints, and the turn of the shown object.
#include "world/camera/PreviewCameraController.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/math/Quaternion.h"

namespace {

using platform::Vector3;
using quorvanta::PreviewCameraController;

// Checks a camera that moves along a path as the zoom value goes from 0 to 1, and an object that
// turns with horizontal swipes. The far and near nodes give the ends of the path, and the camera's
// own starting pose gives its middle. The camera object is kept inactive until all references and
// resistances are set, so the controller becomes active with everything in place. Gestures are
// passed directly to its handlers; a frame is stepped only where a per-frame mark has to clear.
class PreviewCameraControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto* scene = engine.CreateScene("Preview");
        engine.SetActiveScene(scene);
        far = scene->CreateRoot("Far");
        far->transform.localPosition = {0, 0, -20};
        near = scene->CreateRoot("Near");
        near->transform.localPosition = {0, 0, -4};
        near->transform.localEulerAngles = {20, 0, 0};
        shown = scene->CreateRoot("Shown");
        camera = scene->CreateRoot("PreviewCamera");
        camera->transform.localPosition = {0, 0, -10};
        camera->transform.localEulerAngles = {10, 0, 0};
        camera->SetActive(false);
        preview = camera->AddComponent<PreviewCameraController>();
        preview->_targetCamera = camera->AddComponent<platform::Camera>();
        preview->zoomOutNode = far;
        preview->zoomInNode = near;
        preview->_rotationTransform = shown;
        preview->zoomResistance = 100;
        preview->rotationResistance = 2;
        camera->SetActive(true);
    }
    platform::Gesture Pinch(float change) {
        platform::Gesture g;
        g.deltaPinch = change;
        return g;
    }
    platform::Gesture Swipe(float dx) {
        platform::Gesture g;
        g.deltaPosition = {dx, 0};
        return g;
    }

    platform::GameObject *far = nullptr, *near = nullptr, *shown = nullptr, *camera = nullptr;
    PreviewCameraController* preview = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
    EXPECT_NEAR(a.z, b.z, 1e-3);
}

TEST_F(PreviewCameraControllerTest, TheZoomValuePlacesTheCameraAlongItsThreePointPath) {
    struct Case {
        float zoom;
        Vector3 position, angles;
    };
    // The path has two straight halves that meet at 0.5. At 0.25 the camera is halfway from -20 to
    // -10, at -15, with a pitch of 5; at 0.75 it is halfway from -10 to -4, at -7, with a pitch of
    // 15.
    for (Case c : {Case{0.5f, {0, 0, -10}, {10, 0, 0}}, Case{0, {0, 0, -20}, {0, 0, 0}},
                   Case{1, {0, 0, -4}, {20, 0, 0}}, Case{0.25f, {0, 0, -15}, {5, 0, 0}},
                   Case{0.75f, {0, 0, -7}, {15, 0, 0}}}) {
        SCOPED_TRACE(c.zoom);
        preview->currentZoom = c.zoom;
        preview->UpdateCamera();
        ExpectNear(camera->transform.localPosition, c.position);
        ExpectNear(camera->transform.localEulerAngles, c.angles);
    }
    preview->ResetZoom();
    EXPECT_EQ(preview->currentZoom, 0.5f);
    ExpectNear(camera->transform.localPosition, {0, 0, -10});
}

TEST_F(PreviewCameraControllerTest, PinchesZoomWithinZeroToOne) {
    preview->ResetZoom();
    // The change is divided by the zoom resistance: 25 / 100 adds 0.25 to the middle value of 0.5.
    // The next pinch would reach 1.75 and is held at 1.
    preview->OnPinchOut(Pinch(25));
    EXPECT_FLOAT_EQ(preview->currentZoom, 0.75f);
    preview->OnPinchOut(Pinch(100));
    EXPECT_FLOAT_EQ(preview->currentZoom, 1);
    // Already at 1: the camera is not placed again.
    camera->transform.localPosition = {9, 9, 9};
    preview->OnPinchOut(Pinch(50));
    // The odd position would be overwritten by any new placement, so an exact match shows that
    // none took place.
    EXPECT_EQ(camera->transform.localPosition, (Vector3{9, 9, 9}));
    preview->OnPinchIn(Pinch(50));
    EXPECT_FLOAT_EQ(preview->currentZoom, 0.5f);

    preview->SetCanZoom(false);
    // Were zooming still on, this pinch would bring the value down to 0.
    preview->OnPinchIn(Pinch(50));
    EXPECT_FLOAT_EQ(preview->currentZoom, 0.5f);
}

TEST_F(PreviewCameraControllerTest, SwipesTurnTheShownObjectUnlessAPinchRanThisFrame) {
    preview->OnSwipeStart({});
    // The turn is the swipe divided by the rotation resistance: 60 / 2 = 30 degrees about y.
    preview->OnSwipe(Swipe(60));
    EXPECT_NEAR(shown->transform.localEulerAngles.y, 30, 1e-3);

    // Even a tiny pinch blocks turning for the rest of the frame, so two fingers do not zoom and
    // turn at once.
    preview->OnPinchIn(Pinch(1));
    preview->OnSwipe(Swipe(60));
    EXPECT_NEAR(shown->transform.localEulerAngles.y, 30, 1e-3);
    Step();  // the mark clears with the frame
    preview->OnSwipe(Swipe(60));
    EXPECT_NEAR(shown->transform.localEulerAngles.y, 60, 1e-3);

    preview->OnSwipeEnd({});
    // After the end of a swipe, further steps are ignored until another start arrives.
    preview->OnSwipe(Swipe(60));
    EXPECT_NEAR(shown->transform.localEulerAngles.y, 60, 1e-3);

    preview->SetCanRotate(false);
    preview->OnSwipeStart({});
    preview->OnSwipe(Swipe(60));
    EXPECT_NEAR(shown->transform.localEulerAngles.y, 60, 1e-3);

    // The reset works even while turning by swipe is switched off.
    preview->ResetRotation();
    EXPECT_EQ(shown->transform.localEulerAngles, Vector3{});
}

}  // namespace
