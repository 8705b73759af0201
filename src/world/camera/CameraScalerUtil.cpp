/*
 * Chooses a field of view from the camera's aspect and tweens to and from it. Zoom and UnZoom both
 * compute their goal from GetFieldOfView and not from the current value, so repeated calls do not
 * add up.
 */
#include "world/camera/CameraScalerUtil.h"

#include "platform/graphics/Camera.h"
#include "platform/scene/SceneFields.h"
#include "platform/tween/Tween.h"

namespace quorvanta {

void CameraScalerUtil::Deserialize(platform::SceneFields& fields) {
    fields.Ref("camera", camera);
    fieldOfViewDefault = fields.Float("fieldOfViewDefault", fieldOfViewDefault);
    fieldOfViewSpecial = fields.Float("fieldOfViewSpecial", fieldOfViewSpecial);
}

void CameraScalerUtil::RefreshFieldOfView() {
    if (camera) camera->fieldOfView = GetFieldOfView();
}

float CameraScalerUtil::GetFieldOfView() const {
    float aspect = camera ? camera->aspect() : 1;
    // Aspect is width over height: 1080 by 2340 gives 0.46 and the special value, 1080 by 1920
    // gives 0.56 and the default. Without a camera the aspect counts as 1.
    return aspect < 0.5f ? fieldOfViewSpecial : fieldOfViewDefault;
}

void CameraScalerUtil::Zoom(float increase, float seconds) { TweenTo(GetFieldOfView() - increase, seconds); }

void CameraScalerUtil::UnZoom(float seconds) { TweenTo(GetFieldOfView(), seconds); }

void CameraScalerUtil::TweenTo(float fieldOfView, float seconds) {
    if (!camera) return;
    // Ends a running tween first, even for an immediate change, as it would otherwise keep
    // overwriting the field of view.
    platform::Tweens::Kill(this);
    if (seconds <= 0) {
        camera->fieldOfView = fieldOfView;
        return;
    }
    platform::Ref<platform::Camera> target = camera;
    platform::Tweens::To([target] { return target ? target->fieldOfView : 0.0f; },
                         [target](float v) {
                             if (target) target->fieldOfView = v;
                         },
                         fieldOfView, seconds)
        .SetTarget(this);
}

}  // namespace quorvanta
