/*
 * Moves an image down by rewriting its local position every frame from a routine that has no end
 * of its own. Awake must run before StartAnimation, because it caches the object the routine
 * moves; without one the routine ends immediately.
 */
#include "presentation/kit/ScrollingEffectMgr.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace presentation {

void ScrollingEffectMgr::Deserialize(platform::SceneFields& fields) {
    fields.Ref("image", image);
    ScrollSpeed = fields.Float("ScrollSpeed", ScrollSpeed);
    jumpOffset = fields.Float("jumpOffset", jumpOffset);
}

void ScrollingEffectMgr::Awake() {
    if (auto* i = image.Get()) _imageRectTransform = i->gameObject();
}

void ScrollingEffectMgr::StartAnimation() { StartRoutine(Scroll()); }

platform::Routine ScrollingEffectMgr::Scroll() {
    platform::GameObject* target = _imageRectTransform.Get();
    if (!target) co_return;
    const platform::Vector3 start = target->transform.localPosition;
    float scroll = 0;
    while (true) {
        // Fetched again each frame, since the image may be destroyed while the routine runs. The
        // start y is not used: the first position has y 0.
        if (auto* t = _imageRectTransform.Get()) t->transform.localPosition = {start.x, -scroll, start.z};
        // With speed 50 and a 0.1 s frame this adds 5; at offset 100, a scroll of 98 becomes 103
        // and wraps to 3.
        scroll += ScrollSpeed * platform::Engine::Current().deltaTime();
        // A zero offset would divide by zero: the image then scrolls without wrapping.
        if (jumpOffset != 0) scroll = std::fmod(scroll, jumpOffset);
        co_await platform::NextFrame();
    }
}

}  // namespace presentation
