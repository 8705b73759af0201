// Pinch zoom of the map camera: the factor range, and panning held off while a pinch runs.
#include "world/camera/CameraZoomController.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"
#include "world/camera/CameraMovementController.h"

namespace {

using quorvanta::CameraMovementController;
using quorvanta::CameraZoomController;

// Checks how pinches and tweens change the distance factor, and how a pinch suspends panning. The
// zoom and movement controllers sit on one camera and refer to each other: zoom pauses the other's
// listening and has it place the camera, while movement reads the distance from zoom. Both links
// and the distance are set before the first frame. Most pinches are handed straight to the
// handlers, and one comes from two simulated fingers.
class CameraZoomControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        platform::Screen::Current().SetSize(1080, 1920);
        auto* scene = engine.CreateScene("Map");
        engine.SetActiveScene(scene);
        camera = scene->CreateRoot("MapCamera");
        camera->transform.localPosition = {0, 35.3553f, -35.3553f};
        camera->transform.localEulerAngles = {45, 0, 0};
        camera->AddComponent<platform::Camera>()->fieldOfView = 25;
        zoom = camera->AddComponent<CameraZoomController>();
        movement = camera->AddComponent<CameraMovementController>();
        zoom->cameraMovement = movement;
        zoom->Distance = 50;
        movement->cameraZoom = zoom;
        Step();
    }
    platform::Gesture Pinch(float change) {
        platform::Gesture g;
        g.deltaPinch = change;
        g.touchCount = 2;
        return g;
    }

    platform::GameObject* camera = nullptr;
    CameraZoomController* zoom = nullptr;
    CameraMovementController* movement = nullptr;
};

TEST_F(CameraZoomControllerTest, PinchesMoveTheFactorWithinItsRange) {
    EXPECT_EQ(zoom->CurrentDistanceFactor, 1);
    struct Case {
        float from;
        bool in;
        float change, expected;
    };
    // A pinch change counts for 1/750 of the factor, so 75 is 0.1. From 1.15 that would give 1.25,
    // which is held at 1.2, and from 0.85 it would give 0.75, held at 0.8. Pinching in raises the
    // factor, which moves the camera away.
    for (Case c : {Case{1, true, 75, 1.1f}, Case{1.15f, true, 75, 1.2f}, Case{1, false, 75, 0.9f},
                   Case{0.85f, false, 75, 0.8f}, Case{1.2f, false, 150, 1.0f}}) {
        SCOPED_TRACE(c.from);
        zoom->CurrentDistanceFactor = c.from;
        if (c.in)
            zoom->OnPinchIn(Pinch(c.change));
        else
            zoom->OnPinchOut(Pinch(c.change));
        EXPECT_NEAR(zoom->CurrentDistanceFactor, c.expected, 1e-5);
    }
    // The camera follows the factor.
    auto centre = *movement->GroundPoint(movement->ScreenCentre());
    // The last case leaves the factor at 1.0, so the distance is 50 again.
    EXPECT_NEAR(platform::Distance(platform::WorldPosition(*camera), centre), 50.0f, 0.01);
}

TEST_F(CameraZoomControllerTest, APinchHoldsPanningOffUntilItEnds) {
    ASSERT_TRUE(movement->ListeningEvents);
    zoom->OnPinch(Pinch(10));
    EXPECT_FALSE(movement->ListeningEvents);
    // The zoom remembers that panning was on, so that the end of the pinch can turn it back on.
    EXPECT_TRUE(zoom->wasCameraMovementEnabled);
    zoom->OnPinchEnd({});
    EXPECT_TRUE(movement->ListeningEvents);
    EXPECT_FALSE(zoom->wasCameraMovementEnabled);

    // The recogniser's pinch from two fingers does the same.
    auto& input = platform::PointerInput::Current();
    input.Down({400, 900}, 1);
    input.Down({600, 900}, 2);
    // The first frame records the fingers 200 pixels apart. The move spreads them to 300, a change
    // of 100 that lowers the factor to about 0.867.
    Step();
    input.Move({350, 900}, 1);
    input.Move({650, 900}, 2);
    Step();
    EXPECT_FALSE(movement->ListeningEvents);
    EXPECT_NEAR(zoom->CurrentDistanceFactor, 1 - 100.0f / 750, 1e-4);
    // Lifting one of the two fingers is enough to end the pinch.
    input.Up({350, 900}, 1);
    Step();
    EXPECT_TRUE(movement->ListeningEvents);
}

TEST_F(CameraZoomControllerTest, WithAnEmptyRangePinchesChangeNothingAndPanningStaysOn) {
    // With both limits equal there is nothing to zoom, so a pinch must not pause panning either.
    zoom->maximumDistanceFactor = zoom->minimumDistanceFactor = 1;
    zoom->OnPinch(Pinch(75));
    zoom->OnPinchIn(Pinch(75));
    zoom->OnPinchOut(Pinch(75));
    EXPECT_EQ(zoom->CurrentDistanceFactor, 1);
    EXPECT_TRUE(movement->ListeningEvents);
}

TEST_F(CameraZoomControllerTest, DisablingTheZoomEndsARunningPinch) {
    zoom->OnPinch(Pinch(10));
    zoom->DisableZoom();
    EXPECT_FALSE(zoom->ListeningEvents);
    // No pinch end arrives after the zoom stops listening, so disabling it has to give panning
    // back itself.
    EXPECT_TRUE(movement->ListeningEvents);
    EXPECT_EQ(platform::TouchGestures::Current().onPinchIn.ListenerCount(), 0u);
    zoom->EnableZoomFromTutorial();
    zoom->EnableZoom();
    // Enabling twice, by either method, leaves one listener, so a pinch is not applied twice.
    EXPECT_EQ(platform::TouchGestures::Current().onPinchIn.ListenerCount(), 1u);
}

TEST_F(CameraZoomControllerTest, AZoomTweenEasesTheFactorAndRunsItsCompletion) {
    int done = 0;
    zoom->ZoomTween(1.2f, 1, [&] { ++done; });
    Step(30);
    EXPECT_GT(zoom->CurrentDistanceFactor, 1);
    EXPECT_LT(zoom->CurrentDistanceFactor, 1.2f);
    // That makes 62 frames, past the one second tween; the completion must have run exactly once.
    Step(32);
    EXPECT_FLOAT_EQ(zoom->CurrentDistanceFactor, 1.2f);
    EXPECT_EQ(done, 1);
    EXPECT_FLOAT_EQ(zoom->GetCurrentDistance(), 60);
}

}  // namespace
