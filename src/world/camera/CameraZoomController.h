#pragma once
// The map camera's zoom: pinching changes the distance factor within its
// range (pinching in moves the camera out), the movement component keeps the
// camera at Distance x factor from the ground point at the screen centre, and
// panning is held off while a pinch runs.
#include <functional>

#include "platform/graphics/Camera.h"
#include "platform/input/TouchGestures.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class CameraMovementController;

class CameraZoomController : public platform::Component {
public:
    static constexpr float ZOOM_INVERSE_SPEED = 750;
    static constexpr float kDefaultDistance = 500;

    platform::Ref<platform::Camera> targetCamera;
    float OriginalDist = 0;
    platform::Ref<CameraMovementController> cameraMovement;
    float Distance = kDefaultDistance;
    float maximumDistanceFactor = 1.2f;
    float minimumDistanceFactor = 0.8f;
    bool ListeningEvents = false;
    float CurrentDistanceFactor = 1;
    bool initialized = false;
    bool wasCameraMovementEnabled = false;

    void Deserialize(platform::SceneFields& fields) override;
    void OnEnable() override;
    void OnDisable() override;

    void EnableZoom();
    void DisableZoom();
    void EnableZoomFromTutorial() { EnableZoom(); }
    void DisableZoomFromTutorial() { DisableZoom(); }

    void ApplyZoomFactor(float factor);
    void ApplyZoom(float factor) { ApplyZoomFactor(factor); }
    bool ApplyNewZoomFactor(float factorChange);
    float GetCurrentDistance() const { return Distance * CurrentDistanceFactor; }
    void ZoomTween(float targetFactor, float seconds, std::function<void()> onComplete = nullptr);

    void OnPinch(const platform::Gesture& gesture);
    void OnPinchIn(const platform::Gesture& gesture);
    void OnPinchOut(const platform::Gesture& gesture);
    void OnPinchEnd(const platform::Gesture& gesture);

private:
    bool HasRange() const { return maximumDistanceFactor != minimumDistanceFactor; }
    int listeners_[4] = {0, 0, 0, 0};
};

}  // namespace quorvanta
