// The map camera's panning, inertia, area and automatic moves, on a camera
// looking down at 45 degrees from 50 units, with the area between markers at
// (-100, 0, -100) and (100, 0, 100), on a 1080 x 1920 screen.
#include "world/camera/CameraMovementController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "TestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformComponents.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"
#include "world/camera/CameraComponents.h"
#include "world/camera/CameraScalerUtil.h"
#include "world/camera/CameraZoomController.h"

namespace {

using platform::Vector2;
using platform::Vector3;
using quorvanta::CameraMovementController;
using quorvanta::CameraZoomController;
using Status = CameraMovementController::enumStatus;

// Runs the movement controller in a scene loaded from this text, with the zoom controller on the
// same camera object supplying the distance. The tests reach it either through injected pointer
// input, which the engine turns into swipes on the next step, or by calling its methods directly.
// Results are read as the camera's position and as the ground point under the screen centre, which
// differ by the view distance. The pose matches that distance: 50 times the sine of 45 degrees is
// 35.3553, so the view starts centred on the origin.
const char* kMapScene = R"({"objects": [
  {"name": "Bound1", "position": [-100, 0, -100]},
  {"name": "Bound2", "position": [100, 0, 100]},
  {"name": "UiCamera", "components": [{"type": "Camera"}]},
  {"name": "MapCamera", "position": [0, 35.3553, -35.3553], "eulerAngles": [45, 0, 0], "components": [
    {"type": "Camera", "fieldOfView": 25},
    {"type": "CameraZoomController", "cameraMovement": "MapCamera", "Distance": 50},
    {"type": "CameraMovementController", "cameraZoom": "MapCamera", "cameraBound1": "Bound1",
     "cameraBound2": "Bound2", "horizontalMargin": 20, "depthMargin": 10, "UICamera": "UiCamera",
     "NonGUIObjects": ["Hud/Backdrop"]}]},
  {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
    {"name": "Button", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [100, 100],
       "sizeDelta": [200, 200]},
      {"type": "Image", "color": "#FFFFFF"}]},
    {"name": "Backdrop", "components": [
      {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "anchoredPosition": [-100, 100],
       "sizeDelta": [200, 200]},
      {"type": "Image", "color": "#FFFFFF"}]}]}
]})";

class CameraMovementControllerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The component types must be registered before the scene text is loaded, because the text
        // names them by type.
        platform::Screen::Current().SetSize(1080, 1920);
        platform::RegisterPlatformComponents(engine.registry());
        quorvanta::RegisterCameraComponents(engine.registry());
        engine.LoadSceneFromText("Map", kMapScene, platform::LoadSceneMode::Single);
        cameraObject = engine.Find("MapCamera");
        movement = cameraObject->GetComponent<CameraMovementController>();
        zoom = cameraObject->GetComponent<CameraZoomController>();
        // One frame runs before the test body, which then finds the controller initialized and
        // listening.
        Step();
    }
    Vector3 Position() const { return platform::WorldPosition(*cameraObject); }
    // The ground hit is dereferenced unchecked, so this needs a view whose centre ray meets the
    // ground, as the 45 degree pitch gives.
    Vector3 Centre() const { return *movement->GroundPoint(movement->ScreenCentre()); }
    // The press gets a frame of its own before the move. The pointer stays down on return, so the
    // caller must send the release before starting another drag.
    void Drag(Vector2 from, Vector2 to, int holdFrames) {
        auto& input = platform::PointerInput::Current();
        input.Down(from);
        Step();
        input.Move(to);
        Step(holdFrames);
    }

    platform::GameObject* cameraObject = nullptr;
    CameraMovementController* movement = nullptr;
    CameraZoomController* zoom = nullptr;
};

void ExpectNear(Vector3 a, Vector3 b, float tolerance = 0.01f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraMovementControllerTest, TheCameraKeepsTheZoomDistanceFromTheGroundAtTheScreenCentre) {
    EXPECT_TRUE(movement->IsInitialized);
    EXPECT_EQ(movement->CurrentCamera(), cameraObject->GetComponent<platform::Camera>());
    // The height of 80 is not kept: the controller puts the camera where the view distance is 50
    // again, and returns the place it really used.
    Vector3 placed = movement->SetCameraPosition({10, 80, -30});
    ExpectNear(placed, Position());
    EXPECT_NEAR(platform::Distance(Position(), Centre()), 50, 0.01);

    // A factor of 1.2 on the base distance of 50 gives 60, and the camera is moved within the
    // call, with no frame in between.
    zoom->ApplyZoomFactor(1.2f);
    EXPECT_NEAR(platform::Distance(Position(), Centre()), 60, 0.01);
    Vector3 before = Position();
    Vector3 corrected = movement->GetCorrectedCameraPosition({0, 500, 0});
    ExpectNear(Position(), before);  // asking moves nothing
    EXPECT_NE(corrected, before);
}

TEST_F(CameraMovementControllerTest, ASwipeDragsTheGroundPointUnderTheFingerAndCoastsAfterRelease) {
    Vector2 start{540, 960}, end{540, 700};
    Vector3 grabbed = *movement->GroundPoint(start);
    // The camera eases towards its target, so the finger is held for 120 frames to let it catch up
    // before the ground points are compared.
    Drag(start, end, 120);
    EXPECT_EQ(movement->status, Status::SWIPE);
    ExpectNear(*movement->GroundPoint(end), grabbed, 0.05f);

    // Released while moving: it goes on along its last move, slowing, then stops.
    platform::PointerInput::Current().Move({540, 600});
    // A single frame leaves the camera still travelling after the last 100 pixels, so the release
    // has a movement to carry on.
    Step();
    platform::PointerInput::Current().Up({540, 600});
    Step();
    EXPECT_EQ(movement->status, Status::INTERTIA);
    Vector3 atRelease = Position();
    Step(3);
    EXPECT_GT(platform::Distance(Position(), atRelease), 0.01f);
    Step(240);
    EXPECT_EQ(movement->status, Status::NONE);
    Vector3 stopped = Position();
    Step(10);
    ExpectNear(Position(), stopped);
}

TEST_F(CameraMovementControllerTest, SwipeStepsWithTwoFingersAndSwipesStartedOnTheUiMoveNothing) {
    movement->OnSwipeStart({0, {540, 960}, {540, 960}, {}, 0, 1});
    Vector3 target = movement->targetPosition;
    // The last value is the number of fingers. With 2 the 460 pixel step is dropped, so the target
    // must stay exactly equal, not just close.
    movement->OnSwipe({0, {540, 500}, {540, 960}, {}, 0, 2});
    EXPECT_EQ(movement->targetPosition, target);

    // On the button: refused until the next swipe; on a non-UI object of the UI: accepted.
    Vector3 before = Position();
    // The button is centred on (100, 100) and 200 wide and high, so the press lands on it. Leaving
    // it during the drag does not help: the decision is made at the start of the swipe.
    Drag({100, 100}, {100, 400}, 30);
    EXPECT_FALSE(movement->lastSwipeStartOk);
    ExpectNear(Position(), before);
    // Drag leaves the finger down, so it is lifted and given a frame; otherwise the next press
    // would not begin a new swipe.
    platform::PointerInput::Current().Up({100, 400});
    Step();
    EXPECT_TRUE(movement->CheckUI({100, 100}));
    // The backdrop is anchored to the right edge, 1080 - 100 = 980, and is listed in
    // NonGUIObjects, so it does not count as UI although it is an image on the canvas.
    EXPECT_FALSE(movement->CheckUI({980, 100}));
    EXPECT_FALSE(movement->CheckUI({540, 960}));
    Drag({980, 100}, {980, 400}, 30);
    EXPECT_TRUE(movement->lastSwipeStartOk);
    EXPECT_GT(platform::Distance(Position(), before), 1);
}

TEST_F(CameraMovementControllerTest, TheAreaNarrowsAndMovesBackAsThePlayerZoomsOut) {
    // The area is read at the camera's place; only the factor changes between the cases.
    zoom->CurrentDistanceFactor = 0.8f;
    movement->RefreshBounds();
    Vector3 lower = movement->lowerBound(), upper = movement->upperBound();
    EXPECT_LT(lower.x, 0);
    EXPECT_GT(upper.x, 0);
    struct Case {
        float factor, k;
    };
    // k is how far the factor lies between 0.8 and 1.2. At 1.0 it is 0.5, so each side loses 10 of
    // the 20 horizontal margin and both depth limits drop by 5 of the 10.
    for (Case c : {Case{0.8f, 0}, Case{1.0f, 0.5f}, Case{1.2f, 1}}) {
        SCOPED_TRACE(c.factor);
        zoom->CurrentDistanceFactor = c.factor;
        movement->RefreshBounds();
        EXPECT_NEAR(movement->lowerBound().x, lower.x + 20 * c.k, 1e-3);
        EXPECT_NEAR(movement->upperBound().x, upper.x - 20 * c.k, 1e-3);
        // Both depth limits shift the same way, so the depth of the area is unchanged, while the x
        // limits close in from both sides.
        EXPECT_NEAR(movement->lowerBound().z, lower.z - 10 * c.k, 1e-3);
        EXPECT_NEAR(movement->upperBound().z, upper.z - 10 * c.k, 1e-3);
    }
}

TEST_F(CameraMovementControllerTest, ACameraOutsideItsAreaIsPushedBackToItsEdge) {
    movement->SetCameraPosition({300, 35, 0});
    // Only the first axis is tested here, and it fails because x = 300 lies beyond the marker at
    // 100.
    EXPECT_FALSE(movement->IsValidPosition(true, false));
    movement->RepositionCamera();
    EXPECT_TRUE(movement->IsValidPosition(true, true));
    // The bounds are measured from the camera's current place, so 0 means there is no room left on
    // that side.
    EXPECT_NEAR(movement->upperBound().x, 0, 0.01);  // right at the edge

    movement->SetCameraPosition({0, 35, -400});
    movement->RepositionCamera();
    EXPECT_TRUE(movement->IsValidPosition(true, true));
    EXPECT_NEAR(movement->lowerBound().z, 0, 0.01);
}

TEST_F(CameraMovementControllerTest, WithoutItsMarkersACameraCannotBePlacedAndStaysWhereItWas) {
    movement->cameraBound2 = nullptr;
    movement->RefreshBounds();
    // With one marker gone the bounds fall back to zero instead of keeping the values from the
    // last refresh.
    EXPECT_EQ(movement->lowerBound(), Vector3{});
    Vector3 before = Position();
    movement->RepositionCamera();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "IteratePosition(): Valid position not found!"));
    ExpectNear(Position(), before);
}

TEST_F(CameraMovementControllerTest, MoveTweenBringsAMapPointToTheScreenCentre) {
    // A duration of 0 finishes the move inside the call, so the centre can be checked without a
    // step.
    movement->MoveTween({30, 0, 20}, 0, false);
    ExpectNear(Centre(), {30, 0, 20});

    movement->MoveTween({-20, 0, 40}, 1, false);
    Step();
    EXPECT_GT(platform::Distance(Centre(), {-20, 0, 40}), 1);
    // Together with the step above this makes 62 frames, just past the one second tween at 60
    // frames per second.
    Step(61);
    ExpectNear(Centre(), {-20, 0, 40}, 0.05f);

    // Limited to depth: the point comes to the centre line only.
    movement->Axis = CameraMovementController::enumAxis::VERTICAL;
    Vector3 before = Centre();
    // The last argument makes the move obey Axis. The centre goes from about (-20, 0, 40) to (-20,
    // 0, 0): the x of 10 is ignored.
    movement->MoveTween({10, 0, 0}, 0, true);
    EXPECT_NEAR(Centre().x, before.x, 0.05);
    EXPECT_NEAR(Centre().z, 0, 0.05);
}

TEST_F(CameraMovementControllerTest, AnAppliedMovementEasesThereAndEndsInInertia) {
    Vector3 before = Position();
    movement->ApplyMovement({10, 0});
    EXPECT_EQ(movement->status, Status::AUTOMOVE);
    // The camera goes against the given movement, as when the map itself is dragged by 10 to the
    // right. The target is set at once, while the position follows over the next frames.
    ExpectNear(movement->targetPosition, before - Vector3{10, 0, 0}, 0.01f);
    Step(120);
    EXPECT_NE(movement->status, Status::AUTOMOVE);
    ExpectNear(Position(), before - Vector3{10, 0, 0}, 0.1f);
}

TEST_F(CameraMovementControllerTest, ListeningIsRegisteredOnceAndStopsWithTheComponent) {
    EXPECT_TRUE(movement->ListeningEvents);
    // A second start must not add another listener, or one swipe would be handled twice.
    movement->StartListening();
    EXPECT_EQ(platform::TouchGestures::Current().onSwipeStart.ListenerCount(), 1u);
    movement->SetEnabled(false);
    EXPECT_FALSE(movement->ListeningEvents);
    // The gesture source is shared and holds the listeners, so disabling the component has to take
    // its own ones out.
    EXPECT_EQ(platform::TouchGestures::Current().onSwipeStart.ListenerCount(), 0u);
    movement->SetEnabled(true);
    EXPECT_TRUE(movement->ListeningEvents);
}

}  // namespace
