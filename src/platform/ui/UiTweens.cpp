/*
 * Builds every tween through one helper, Between, which takes a getter, a setter and a blend
 * function for the value. The getter runs in the start callback and stores the starting value;
 * each step then blends from it to the goal and writes the result. The lambdas hold plain
 * pointers, so they depend on SetTarget tying the tween to the object that they write to.
 */
#include "platform/ui/UiTweens.h"

#include <memory>

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace platform {
namespace {

// Does not clamp t, so a t outside 0 to 1 goes past the end points; the scalar Lerp does the same.
Vector2 Mix(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }

// A tween of one value of `target` from its value at the start to `to`.
template <typename Value, typename Get, typename Set, typename Lerp>
Tween Between(Object* target, Value to, float duration, Get get, Set set, Lerp lerp) {
    // The start callback writes this value and the step callback reads it. They are separate
    // lambdas that may be copied, so the value is shared on the heap rather than captured by each.
    auto from = std::make_shared<Value>();
    return Tweens::Make(
               duration, [from, get] { *from = get(); }, [from, to, set, lerp](float t) { set(lerp(*from, to, t)); })
        .SetTarget(target);
}

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

// From an alpha of 0.2 to 1, the halfway step writes 0.2 + 0.8 * 0.5 = 0.6.
Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
    return Between(
        group, alpha, duration, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, Lerp);
}

Tween UiTweens::FillAmount(Image* image, float fill, float duration) {
    return Between(
        image, fill, duration, [image] { return image->fillAmount; }, [image](float v) { image->SetFillAmount(v); },
        Lerp);
}

Tween UiTweens::ColorTo(Graphic* graphic, Color color, float duration) {
    return Between(
        graphic, color, duration, [graphic] { return graphic->color; },
        [graphic](const Color& c) { graphic->SetColor(c); }, Color::Lerp);
}

Tween UiTweens::ScaleTo(GameObject* object, Vector3 scale, float duration) {
    return Between(
        object, scale, duration, [object] { return object->transform.localScale; },
        [object](const Vector3& s) { object->transform.localScale = s; },
        [](const Vector3& a, const Vector3& b, float t) {
            // Each axis is blended by itself, so an uneven scale reaches its goal on all three
            // axes together.
            return Vector3{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
        });
}

Tween UiTweens::MoveTo(RectTransform* rect, Vector2 screenPoint, float duration) {
    return Between(
        rect, screenPoint, duration, [rect] { return rect->position(); },
        [rect](Vector2 p) { rect->SetPosition(p); }, Mix);
}

// Works in the rectangle's offset from its anchors, where MoveTo reads and writes through
// position() and SetPosition().
Tween UiTweens::AnchorPosTo(RectTransform* rect, Vector2 anchoredPosition, float duration) {
    return Between(
        rect, anchoredPosition, duration, [rect] { return rect->anchoredPosition; },
        [rect](Vector2 p) { rect->anchoredPosition = p; }, Mix);
}

// Steps go through SetValue, so the slider handles each one as it does any other call of its
// setter.
Tween UiTweens::SliderTo(Slider* slider, float value, float duration) {
    return Between(
        slider, value, duration, [slider] { return slider->value(); }, [slider](float v) { slider->SetValue(v); },
        Lerp);
}

}  // namespace platform
