/*
 * Turns swipes and programmed moves into camera positions over the ground plane. Gesture handlers
 * and ApplyMovement only set targetPosition and status, and Step then moves the camera each frame,
 * while MoveTween drives it through a tween instead. These moves go through SetCameraPosition,
 * which restores the viewing distance, and then RepositionCamera, which brings the camera back
 * between the bounds. Both work by placing the real camera and measuring from there, so its
 * position changes several times within one call. The distance and the margins depend on the zoom
 * component's current factor.
 */
#include "world/camera/CameraMovementController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/graphics/Camera.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/WorldTransform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiEventSystem.h"
#include "world/camera/CameraZoomController.h"

namespace quorvanta {

using platform::Vector2;
using platform::Vector3;

void CameraMovementController::Deserialize(platform::SceneFields& fields) {
    fields.Ref("cameraZoom", cameraZoom);
    // Clamped so that the cast yields a declared enumerator: a stored 7 becomes 2, VERTICAL.
    Axis = static_cast<enumAxis>(std::clamp(fields.Int("Axis", static_cast<int>(Axis)), 0, 2));
    fields.Object("cameraBound1", [this](platform::GameObject* o) { cameraBound1 = o; });
    fields.Object("cameraBound2", [this](platform::GameObject* o) { cameraBound2 = o; });
    horizontalMargin = fields.Float("horizontalMargin", horizontalMargin);
    depthMargin = fields.Float("depthMargin", depthMargin);
    fields.Ref("UICamera", UICamera);
    fields.Objects("NonGUIObjects", [this](std::vector<platform::GameObject*> objects) {
        NonGUIObjects.assign(objects.begin(), objects.end());
    });
}

// Sets the camera and its object together. Code that uses the raw object pointer also tests
// CurrentCamera(), so the two must not be changed separately.
void CameraMovementController::SetCurrentCamera(platform::Camera* camera) {
    currentCamera = camera;
    currentCameraTransform = camera ? camera->gameObject() : nullptr;
}

void CameraMovementController::Start() {
    if (IsInitialized) return;
    IsInitialized = true;
    SetCurrentCamera(gameObject()->GetComponent<platform::Camera>());
    // Without this the target would still be the origin until the first swipe or move sets it.
    if (CurrentCamera()) targetPosition = CameraPosition();
}

void CameraMovementController::OnEnable() { StartListening(); }
void CameraMovementController::OnDisable() { StopListening(); }

void CameraMovementController::StartListening() {
    // A second registration would overwrite the ids in listeners_, and the first set of listeners
    // could then no longer be removed. The zoom component also reads this flag to learn whether
    // panning is on.
    if (ListeningEvents) return;
    ListeningEvents = true;
    auto& gestures = platform::TouchGestures::Current();
    listeners_[0] = gestures.onSwipeStart.AddListener(this, [this](const platform::Gesture& g) { OnSwipeStart(g); });
    listeners_[1] = gestures.onSwipe.AddListener(this, [this](const platform::Gesture& g) { OnSwipe(g); });
    listeners_[2] = gestures.onSwipeEnd.AddListener(this, [this](const platform::Gesture& g) { OnSwipeEnd(g); });
}

void CameraMovementController::StopListening() {
    if (!ListeningEvents) return;
    ListeningEvents = false;
    auto* engine = platform::Engine::TryCurrent();
    // With no engine left there is no gesture source to unsubscribe from, but the flag is already
    // cleared.
    if (!engine) return;
    auto& gestures = platform::TouchGestures::Current();
    gestures.onSwipeStart.RemoveListener(listeners_[0]);
    gestures.onSwipe.RemoveListener(listeners_[1]);
    gestures.onSwipeEnd.RemoveListener(listeners_[2]);
}

Vector3 CameraMovementController::CameraPosition() const {
    return currentCameraTransform && CurrentCamera() ? platform::WorldPosition(*currentCameraTransform) : Vector3{};
}

void CameraMovementController::PlaceCamera(Vector3 position) {
    if (currentCameraTransform && CurrentCamera()) platform::SetWorldPosition(*currentCameraTransform, position);
}

float CameraMovementController::CameraDistance() const {
    return cameraZoom ? cameraZoom->GetCurrentDistance() : CameraZoomController::kDefaultDistance;
}

Vector2 CameraMovementController::ScreenCentre() const {
    const auto& screen = platform::Screen::Current();
    // Halved as whole pixels, so a width of 1081 gives 540.
    return {static_cast<float>(static_cast<int>(screen.width()) / 2),
            static_cast<float>(static_cast<int>(screen.height()) / 2)};
}

std::optional<Vector3> CameraMovementController::GroundPoint(Vector2 screenPoint) const {
    if (!CurrentCamera()) return std::nullopt;
    platform::Ray ray = platform::ScreenPointToRay(*CurrentCamera(), screenPoint);
    auto distance = plane.Raycast(ray);
    if (!distance) return std::nullopt;
    return ray.GetPoint(*distance);
}

// Finds where the camera would stand at the right distance if it were moved to the given position.
// The point it would look at is held fixed and the camera slides along the line to it: at 450
// units from that point with a wanted distance of 500, it backs off by 50.
Vector3 CameraMovementController::GetCorrectedCameraPosition(Vector3 position) {
    if (!CurrentCamera()) return position;
    Vector3 before = CameraPosition();
    // The ray depends on the camera's transform, so the camera is moved there for the measurement
    // and put back before returning.
    PlaceCamera(position);
    auto centre = GroundPoint(ScreenCentre());
    PlaceCamera(before);
    if (!centre) return position;  // looking away from the ground: nothing to keep a distance to
    return *centre + platform::Normalized(position - *centre) * CameraDistance();
}

Vector3 CameraMovementController::SetCameraPosition(Vector3 position) {
    Vector3 corrected = GetCorrectedCameraPosition(position);
    PlaceCamera(corrected);
    return corrected;
}

void CameraMovementController::Update() { Step(platform::Engine::Current().deltaTime()); }

void CameraMovementController::MoveTowardTarget(float deltaTime) {
    Vector3 position = CameraPosition();
    // Covers a share of the remaining way that grows with the frame time: a quarter at 1/60 s, and
    // all of it from 1/15 s on. The clamp prevents overshooting on slow frames.
    float t = std::clamp(deltaTime * 15, 0.0f, 1.0f);
    Vector3 next = position + (targetPosition - position) * t;
    // Kept as the step for coasting. It is taken before the distance and bounds corrections, so it
    // holds the intended move and not the corrected one.
    lastMove = next - position;
    SetCameraPosition(next);
    RepositionCamera();
}

void CameraMovementController::Step(float deltaTime) {
    if (!CurrentCamera()) return;
    switch (status) {
        case enumStatus::SWIPE:
            MoveTowardTarget(deltaTime);
            break;
        case enumStatus::INTERTIA: {
            SetCameraPosition(CameraPosition() + lastMove);
            // The coasting step is applied once per frame and shrinks by the frame time: at 0.02 s
            // it keeps 90 percent, so a step of 10 becomes 9. Below 0.05 units the motion ends.
            lastMove = lastMove * (1 - std::clamp(deltaTime * 5, 0.0f, 1.0f));
            if (platform::Length(lastMove) < 0.05f) status = enumStatus::NONE;
            RepositionCamera();
            break;
        }
        case enumStatus::AUTOMOVE:
            MoveTowardTarget(deltaTime);
            if (platform::Distance(targetPosition, CameraPosition()) < 0.1f) status = enumStatus::INTERTIA;
            break;
        case enumStatus::NONE:
            break;
    }
}

void CameraMovementController::OnSwipeStart(const platform::Gesture& gesture) {
    if (!CurrentCamera()) return;
    if (CheckUI(gesture.startPosition)) {
        // Makes OnSwipe ignore the rest of a swipe that began on the interface, even after the
        // finger leaves it.
        lastSwipeStartOk = false;
        return;
    }
    lastSwipeStartOk = true;
    // Drops what is left of an earlier move, so that the drag starts from where the camera is now.
    targetPosition = CameraPosition();
    status = enumStatus::SWIPE;
    touch2D[0] = gesture.startPosition;
    OnSwipe(gesture);
}

void CameraMovementController::OnSwipe(const platform::Gesture& gesture) {
    if (!lastSwipeStartOk || !CurrentCamera() || gesture.touchCount > 1) return;
    touch2D[1] = gesture.position;
    // Both points are cast from the same camera pose, so their difference is the finger's movement
    // alone and excludes any camera movement since the last event.
    auto first = GroundPoint(touch2D[0]), second = GroundPoint(touch2D[1]);
    if (!first || !second) return;
    touch3D = {*first, *second};
    Vector3 delta = touch3D[1] - touch3D[0];
    if (Axis == enumAxis::VERTICAL) delta.x = 0;
    // Sideways only: the depth goes (the ground delta has no height to drop).
    if (Axis == enumAxis::HORIZONTAL) delta.z = 0;
    // Reached only when both rays hit the ground. After a miss the old start point stays, and the
    // next hit covers the skipped stretch as well.
    touch2D[0] = touch2D[1];
    // The camera goes against the finger so that the ground follows it: a drag of 12 units towards
    // +x lowers the target's x by 12.
    targetPosition -= delta;
}

void CameraMovementController::OnSwipeEnd(const platform::Gesture&) { status = enumStatus::INTERTIA; }

// True when an interface object under the point should block the swipe. Objects listed in
// NonGUIObjects count as part of the map, and without a UICamera nothing blocks.
bool CameraMovementController::CheckUI(Vector2 screenPosition) const {
    if (!UICamera) return false;
    platform::GameObject* hit = platform::UiEventSystem::Current().Raycast(screenPosition);
    if (!hit) return false;
    for (const auto& o : NonGUIObjects)
        if (o.Get() == hit) return false;
    return true;
}

void CameraMovementController::RefreshBounds() {
    if (!cameraBound1 || !cameraBound2 || !currentCameraTransform || !CurrentCamera()) {
        lower_ = upper_ = {};
        return;
    }
    // In the camera's own coordinates the camera is at the origin, so being inside the area means
    // that zero lies between lower_ and upper_. The result goes stale as soon as the camera moves.
    Vector3 a = platform::InverseTransformPoint(*currentCameraTransform, platform::WorldPosition(*cameraBound1));
    Vector3 b = platform::InverseTransformPoint(*currentCameraTransform, platform::WorldPosition(*cameraBound2));
    // The markers may be placed in either order, since the smaller and larger values are sorted
    // out per axis.
    lower_ = platform::Min(a, b);
    upper_ = platform::Max(a, b);
    if (!cameraZoom) return;
    const CameraZoomController& zoom = *cameraZoom;
    if (zoom.CurrentDistanceFactor > zoom.minimumDistanceFactor &&
        zoom.maximumDistanceFactor != zoom.minimumDistanceFactor) {
        // Runs from 0 at the nearest zoom to 1 at the farthest. With a range of 0.8 to 1.2 and a
        // factor of 1.0 it is 0.5, so half of horizontalMargin comes off each side.
        float k = (zoom.CurrentDistanceFactor - zoom.minimumDistanceFactor) /
                  (zoom.maximumDistanceFactor - zoom.minimumDistanceFactor);
        lower_.x += horizontalMargin * k;
        upper_.x -= horizontalMargin * k;
        lower_.z -= depthMargin * k;
        upper_.z -= depthMargin * k;
    }
}

bool CameraMovementController::IsValidPosition(bool testX, bool testY) {
    RefreshBounds();
    bool xValid = lower_.x < 0 && 0 < upper_.x;
    // The flag named testY governs depth, the z axis. The comparisons are strict, so standing
    // exactly on a bound counts as outside.
    bool zValid = lower_.z < 0 && 0 < upper_.z;
    return (!testX || xValid) && (!testY || zValid);
}

void CameraMovementController::RepositionCamera() {
    if (!currentCameraTransform || !CurrentCamera()) return;
    if (Axis == enumAxis::BOTH || Axis == enumAxis::HORIZONTAL) {
        RefreshBounds();
        Vector3 right = platform::RightOf(*currentCameraTransform);
        // A lower bound at or beyond zero puts the whole area to the camera's right, so the search
        // goes right; the opposite case goes left.
        if (lower_.x >= 0)
            IteratePosition(CameraPosition(), right, true, false);
        else if (upper_.x <= 0)
            IteratePosition(CameraPosition(), -right, true, false);
    }
    if (Axis == enumAxis::BOTH || Axis == enumAxis::VERTICAL) {
        // Measured again because the sideways correction may just have moved the camera.
        RefreshBounds();
        Vector3 forward = platform::ForwardOf(*currentCameraTransform);
        // Flattened so that the search follows the ground. The vector is not normalised again, so
        // with a tilted camera each search step is shorter than 5 units.
        forward.y = 0;
        if (lower_.z >= 0)
            IteratePosition(CameraPosition(), forward, false, true);
        else if (upper_.z <= 0)
            IteratePosition(CameraPosition(), -forward, false, true);
    }
}

void CameraMovementController::IteratePosition(Vector3 start, Vector3 direction, bool testX, bool testY) {
    Vector3 before = CameraPosition();
    std::optional<Vector3> valid;
    // Coarse search: tries the start and then points 5 direction lengths apart, up to 745. Each
    // try moves the real camera, because validity is judged at the position after distance
    // correction.
    for (int i = 0; i < 150 && !valid; ++i) {
        Vector3 p = start + direction * (5.0f * static_cast<float>(i));
        SetCameraPosition(p);
        if (IsValidPosition(testX, testY)) valid = p;
    }
    if (!valid) {
        platform::Log::Error("IteratePosition(): Valid position not found!");
        SetCameraPosition(before);
        return;
    }
    Vector3 invalid = start;
    // Bisects between the start and the valid point to stop close to the edge. If the third step,
    // 15 units away, was valid, 20 halvings narrow that to about 0.00001 units.
    for (int i = 0; i < 20; ++i) {
        Vector3 mid = (invalid + *valid) * 0.5f;
        SetCameraPosition(mid);
        if (IsValidPosition(testX, testY))
            valid = mid;
        else
            invalid = mid;
    }
    // The last midpoint tried may have been invalid, so the camera is put at the best valid one.
    SetCameraPosition(*valid);
}

void CameraMovementController::MoveTween(Vector3 target, float seconds, bool limitAxis) {
    if (!CurrentCamera()) return;
    auto centre = GroundPoint(ScreenCentre());
    if (!centre) return;
    // Shifts the camera by the ground offset between the screen centre and the target, which
    // brings the target to the centre without turning the camera.
    targetPosition = GetCorrectedCameraPosition(target - *centre + CameraPosition());
    if (limitAxis && Axis != enumAxis::BOTH) {
        // Limits the move on screen and not in world axes: the target's pixel gets the centre's
        // coordinate on the locked axis and is cast back to the ground.
        Vector3 onScreen = platform::WorldToScreenPoint(*CurrentCamera(), target);
        Vector2 point{onScreen.x, onScreen.y};
        if (Axis == enumAxis::VERTICAL) point.x = ScreenCentre().x;
        if (Axis == enumAxis::HORIZONTAL) point.y = ScreenCentre().y;
        if (auto limited = GroundPoint(point))
            targetPosition = GetCorrectedCameraPosition(*limited - *centre + CameraPosition());
    }
    if (seconds <= 0) {
        SetCameraPosition(targetPosition);
        RepositionCamera();
        return;
    }
    // Shared by both callbacks, since the first stores the starting position that the second
    // interpolates from.
    auto from = std::make_shared<Vector3>();
    Vector3 to = targetPosition;
    platform::Tweens::Make(
        seconds, [this, from] { *from = CameraPosition(); },
        [this, from, to](float t) {
            PlaceCamera(platform::LerpUnclamped(*from, to, t));
            SetCameraPosition(CameraPosition());
            RepositionCamera();
        })
        .SetEase(platform::Ease::OutQuad)
        .SetTarget(this);
}

void CameraMovementController::ApplyMovement(Vector2 delta) {
    if (!currentCameraTransform || !CurrentCamera()) return;
    Vector3 wanted = CameraPosition() - platform::RightOf(*currentCameraTransform) * delta.x -
                     platform::UpOf(*currentCameraTransform) * delta.y;
    // Only sets the goal; Step carries the camera there in AUTOMOVE and then lets it coast.
    targetPosition = GetCorrectedCameraPosition(wanted);
    status = enumStatus::AUTOMOVE;
}

}  // namespace quorvanta
