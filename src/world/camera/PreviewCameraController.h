#pragma once
// A close-up camera for scenes that show one object: pinching moves the
// camera along a three-point path from a far viewpoint through where the
// camera first stood to a near one (the spacing along it shaped by a curve),
// and a horizontal swipe turns the shown object about its own up axis.
#include <array>

#include "platform/graphics/Camera.h"
#include "platform/input/TouchGestures.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

struct SplineNode {
    platform::Vector3 position;
    platform::Quaternion rotation;
    SplineNode() = default;
    SplineNode(platform::Vector3 p, platform::Quaternion r) : position(p), rotation(r) {}
};

class PreviewCameraController : public platform::Component {
public:
    platform::Ref<platform::GameObject> zoomInNode, zoomOutNode;
    platform::AnimationCurve zoomCurve = platform::AnimationCurve::Linear(0, 0, 1, 1);
    platform::Ref<platform::Camera> _targetCamera;
    platform::Ref<platform::GameObject> _rotationTransform;
    float zoomResistance = 1;
    float rotationResistance = 1;
    bool _isZooming = false;
    bool _isSwiping = false;
    bool _canRotate = true;
    bool _canZoom = true;
    float currentZoom = 0;
    std::array<SplineNode, 3> _splineNodes{};

    platform::Camera* Camera() const { return _targetCamera.Get(); }
    bool CanRotate() const { return _canRotate; }
    void SetCanRotate(bool value) { _canRotate = value; }
    bool CanZoom() const { return _canZoom; }
    void SetCanZoom(bool value) { _canZoom = value; }

    void Deserialize(platform::SceneFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { _isZooming = false; }

    void ResetZoom();
    void ResetRotation();
    void UpdateCamera();
    void AddZoom(float change);

    void OnPinchIn(const platform::Gesture& gesture);
    void OnPinchOut(const platform::Gesture& gesture);
    void OnSwipeStart(const platform::Gesture& gesture);
    void OnSwipe(const platform::Gesture& gesture);
    void OnSwipeEnd(const platform::Gesture& gesture);

private:
    void Initialize();
    bool initialized_ = false;
    int listeners_[5] = {0, 0, 0, 0, 0};
    bool listening_ = false;
};

}  // namespace quorvanta
