/*
 * Converts pinches and tweens into a distance factor and has the movement component apply it. The
 * factor is stored first, and the movement component then reads it back through its own cameraZoom
 * reference, so the two components must refer to each other. While a pinch runs, panning is
 * stopped, and it resumes only if this class was the one that stopped it.
 */
#include "world/camera/CameraZoomController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/scene/SceneFields.h"
#include "platform/scene/WorldTransform.h"
#include "platform/tween/Tween.h"
#include "world/camera/CameraMovementController.h"

namespace quorvanta {

void CameraZoomController::Deserialize(platform::SceneFields& fields) {
    fields.Ref("targetCamera", targetCamera);
    fields.Ref("cameraMovement", cameraMovement);
    Distance = fields.Float("Distance", Distance);
    maximumDistanceFactor = fields.Float("maximumDistanceFactor", maximumDistanceFactor);
    minimumDistanceFactor = fields.Float("minimumDistanceFactor", minimumDistanceFactor);
}

void CameraZoomController::OnEnable() {
    // The factor is reset on the first enable only, so disabling and enabling again keeps the
    // player's zoom.
    if (!initialized) {
        initialized = true;
        CurrentDistanceFactor = 1;
    }
    EnableZoom();
}

void CameraZoomController::OnDisable() { DisableZoom(); }

void CameraZoomController::EnableZoom() {
    if (ListeningEvents) return;
    ListeningEvents = true;
    auto& gestures = platform::TouchGestures::Current();
    listeners_[0] = gestures.onPinchIn.AddListener(this, [this](const platform::Gesture& g) { OnPinchIn(g); });
    listeners_[1] = gestures.onPinchOut.AddListener(this, [this](const platform::Gesture& g) { OnPinchOut(g); });
    listeners_[2] = gestures.onPinch.AddListener(this, [this](const platform::Gesture& g) { OnPinch(g); });
    listeners_[3] = gestures.onPinchEnd.AddListener(this, [this](const platform::Gesture& g) { OnPinchEnd(g); });
}

void CameraZoomController::DisableZoom() {
    if (!ListeningEvents) return;
    ListeningEvents = false;
    if (platform::Engine::TryCurrent()) {
        auto& gestures = platform::TouchGestures::Current();
        gestures.onPinchIn.RemoveListener(listeners_[0]);
        gestures.onPinchOut.RemoveListener(listeners_[1]);
        gestures.onPinch.RemoveListener(listeners_[2]);
        gestures.onPinchEnd.RemoveListener(listeners_[3]);
    }
    // Ends a pinch that was cut short; otherwise panning stopped by OnPinch would stay off.
    OnPinchEnd({});
}

void CameraZoomController::OnPinch(const platform::Gesture&) {
    // After the first event panning is no longer listening, so later events of the same pinch
    // return here and leave the flag set. Panning that was already off is not marked, and so is
    // not switched on at the end.
    if (!HasRange() || !cameraMovement || !cameraMovement->ListeningEvents) return;
    wasCameraMovementEnabled = true;
    cameraMovement->StopListening();
}

void CameraZoomController::OnPinchIn(const platform::Gesture& gesture) {
    // A pinch change of 75 adds 0.1: from factor 1 and a Distance of 500, the camera moves out to
    // 550.
    if (HasRange()) ApplyNewZoomFactor(gesture.deltaPinch / ZOOM_INVERSE_SPEED);
}

void CameraZoomController::OnPinchOut(const platform::Gesture& gesture) {
    if (HasRange()) ApplyNewZoomFactor(gesture.deltaPinch / -ZOOM_INVERSE_SPEED);
}

void CameraZoomController::OnPinchEnd(const platform::Gesture&) {
    if (wasCameraMovementEnabled && HasRange() && cameraMovement) cameraMovement->StartListening();
    wasCameraMovementEnabled = false;
}

bool CameraZoomController::ApplyNewZoomFactor(float factorChange) {
    float factor = CurrentDistanceFactor + factorChange;
    // Only the limit in the direction of travel is applied: 1.15 plus 0.1 stops at a maximum of
    // 1.2.
    factor = factorChange > 0 ? std::min(factor, maximumDistanceFactor) : std::max(factor, minimumDistanceFactor);
    ApplyZoomFactor(factor);
    return true;
}

void CameraZoomController::ApplyZoomFactor(float factor) {
    CurrentDistanceFactor = factor;
    if (!cameraMovement || !cameraMovement->CurrentCamera()) return;
    // Setting the camera to its own position looks idle, but it makes the movement component
    // correct the distance with the new factor. The bounds follow, since their margins depend on
    // the factor too.
    cameraMovement->SetCameraPosition(platform::WorldPosition(*cameraMovement->CurrentCamera()->gameObject()));
    cameraMovement->RepositionCamera();
}

// Passes the factor on without limiting it, so the caller picks a target within the range.
void CameraZoomController::ZoomTween(float targetFactor, float seconds, std::function<void()> onComplete) {
    platform::Tweens::To([this] { return CurrentDistanceFactor; }, [this](float f) { ApplyZoom(f); }, targetFactor,
                         seconds)
        .SetEase(platform::Ease::InOutSine)
        .SetTarget(this)
        .OnComplete([done = std::move(onComplete)] {
            if (done) done();
        });
}

}  // namespace quorvanta
