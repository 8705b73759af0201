#pragma once
// The map camera's field of view: wider on very tall screens (aspect below
// 0.5), and narrowed or restored over time by the transition screens.
#include "platform/graphics/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace quorvanta {

class CameraScalerUtil : public platform::Component {
public:
    platform::Ref<platform::Camera> camera;
    float fieldOfViewDefault = 25;
    float fieldOfViewSpecial = 30.5f;

    void Deserialize(platform::SceneFields& fields) override;
    void Awake() override { RefreshFieldOfView(); }

    void RefreshFieldOfView();
    float GetFieldOfView() const;
    // Tweens the field of view to GetFieldOfView() - increase; at once with 0 seconds.
    void Zoom(float increase, float seconds);
    // Tweens it back to GetFieldOfView().
    void UnZoom(float seconds);

private:
    void TweenTo(float fieldOfView, float seconds);
};

}  // namespace quorvanta
