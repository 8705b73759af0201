/*
 * Moves a preview camera along a path of three poses and turns a separate object under swipes.
 * Pinches change currentZoom between 0 and 1, and UpdateCamera maps that through zoomCurve to a
 * pose between zoomed out, resting and zoomed in. The resting pose is the object's own transform,
 * read once on the first enable, so Initialize has to run before anything moves the camera.
 */
#include "world/camera/PreviewCameraController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/graphics/Camera.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

using platform::Quaternion;

void PreviewCameraController::Deserialize(platform::SceneFields& fields) {
    fields.Object("zoomInNode", [this](platform::GameObject* o) { zoomInNode = o; });
    fields.Object("zoomOutNode", [this](platform::GameObject* o) { zoomOutNode = o; });
    zoomCurve.Read(fields, "zoomCurve");
    fields.Ref("_targetCamera", _targetCamera);
    fields.Object("_rotationTransform", [this](platform::GameObject* o) { _rotationTransform = o; });
    zoomResistance = fields.Float("zoomResistance", zoomResistance);
    rotationResistance = fields.Float("rotationResistance", rotationResistance);
}

void PreviewCameraController::OnEnable() {
    // Comes before the listeners are added, so the poses are ready when the first pinch arrives.
    Initialize();
    if (listening_) return;
    listening_ = true;
    auto& g = platform::TouchGestures::Current();
    listeners_[0] = g.onPinchIn.AddListener(this, [this](const platform::Gesture& e) { OnPinchIn(e); });
    listeners_[1] = g.onPinchOut.AddListener(this, [this](const platform::Gesture& e) { OnPinchOut(e); });
    listeners_[2] = g.onSwipeStart.AddListener(this, [this](const platform::Gesture& e) { OnSwipeStart(e); });
    listeners_[3] = g.onSwipe.AddListener(this, [this](const platform::Gesture& e) { OnSwipe(e); });
    listeners_[4] = g.onSwipeEnd.AddListener(this, [this](const platform::Gesture& e) { OnSwipeEnd(e); });
}

void PreviewCameraController::OnDisable() {
    if (!listening_ || !platform::Engine::TryCurrent()) return;
    listening_ = false;
    auto& g = platform::TouchGestures::Current();
    g.onPinchIn.RemoveListener(listeners_[0]);
    g.onPinchOut.RemoveListener(listeners_[1]);
    g.onSwipeStart.RemoveListener(listeners_[2]);
    g.onSwipe.RemoveListener(listeners_[3]);
    g.onSwipeEnd.RemoveListener(listeners_[4]);
}

void PreviewCameraController::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    auto node = [](const platform::GameObject* o) {
        // Poses are taken in local space, and UpdateCamera writes them back as local values, so
        // the nodes should share this object's parent space. A missing node gives a default
        // SplineNode.
        return o ? SplineNode(o->transform.localPosition, Quaternion::Euler(o->transform.localEulerAngles))
                 : SplineNode();
    };
    _splineNodes[0] = node(zoomOutNode.Get());
    _splineNodes[1] = node(gameObject());
    _splineNodes[2] = node(zoomInNode.Get());
}

void PreviewCameraController::ResetZoom() {
    // The middle of the zoom range, which a linear curve maps to the resting pose.
    currentZoom = 0.5f;
    UpdateCamera();
}

void PreviewCameraController::ResetRotation() {
    if (_rotationTransform) _rotationTransform->transform.localEulerAngles = {};
}

void PreviewCameraController::UpdateCamera() {
    // Scales the curve's result to the two segments between the three poses. With a linear curve a
    // zoom of 0.75 gives 1.5: segment 1, halfway from resting to zoomed in.
    float a = zoomCurve.Evaluate(currentZoom) * static_cast<float>(_splineNodes.size() - 1);
    // At the very end a is 2, which would make the next index run past the array. The clamp keeps
    // segment 1, and f becomes 1, which is exactly the last pose.
    int i = std::clamp(static_cast<int>(std::floor(a)), 0, 1);
    float f = std::clamp(a - static_cast<float>(i), 0.0f, 1.0f);
    const SplineNode &from = _splineNodes[static_cast<size_t>(i)], &to = _splineNodes[static_cast<size_t>(i) + 1];
    platform::Transform& t = gameObject()->transform;
    t.localPosition = from.position + (to.position - from.position) * f;
    t.localEulerAngles = Quaternion::Slerp(from.rotation, to.rotation, f).eulerAngles();
}

void PreviewCameraController::AddZoom(float change) {
    float zoom = std::clamp(currentZoom + change, 0.0f, 1.0f);
    // At either end of the range further pinching changes nothing, so the transform is left alone.
    if (zoom == currentZoom) return;
    currentZoom = zoom;
    UpdateCamera();
}

void PreviewCameraController::OnPinchOut(const platform::Gesture& gesture) {
    if (!_canZoom) return;
    // The resistance is a divisor, so a larger value zooms more slowly: at 400, a pinch change of
    // 40 moves the zoom by 0.1.
    AddZoom(gesture.deltaPinch / zoomResistance);
    _isZooming = true;
}

void PreviewCameraController::OnPinchIn(const platform::Gesture& gesture) {
    if (!_canZoom) return;
    AddZoom(-gesture.deltaPinch / zoomResistance);
    _isZooming = true;
}

void PreviewCameraController::OnSwipeStart(const platform::Gesture&) {
    if (_canRotate && !_isZooming) _isSwiping = true;
}

void PreviewCameraController::OnSwipe(const platform::Gesture& gesture) {
    // Needs a swipe accepted by OnSwipeStart, so movement from one that was refused there does not
    // turn the object.
    if (!_canRotate || _isZooming || !_isSwiping || !_rotationTransform) return;
    platform::Transform& t = _rotationTransform->transform;
    // The turn is multiplied on the right, so it goes about the object's own y axis even when the
    // object is tilted. Only the sideways part of the swipe counts.
    Quaternion turned = Quaternion::Euler(t.localEulerAngles) *
                        Quaternion::AngleAxis(gesture.deltaPosition.x / rotationResistance, {0, 1, 0});
    t.localEulerAngles = turned.eulerAngles();
}

void PreviewCameraController::OnSwipeEnd(const platform::Gesture&) { _isSwiping = false; }

}  // namespace quorvanta
