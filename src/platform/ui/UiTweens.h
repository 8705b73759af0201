#pragma once
// Tweens of the UI tree's values, each targeting what it changes (so it dies
// with it) and reading its start value when it starts.
#include "platform/scene/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;

class UiTweens {
public:
    static Tween Fade(CanvasGroup* group, float alpha, float duration);
    static Tween FillAmount(Image* image, float fill, float duration);
    static Tween ColorTo(Graphic* graphic, Color color, float duration);
    static Tween ScaleTo(GameObject* object, Vector3 scale, float duration);
    // The pivot to a screen point.
    static Tween MoveTo(RectTransform* rect, Vector2 screenPoint, float duration);
    static Tween AnchorPosTo(RectTransform* rect, Vector2 anchoredPosition, float duration);
    static Tween SliderTo(Slider* slider, float value, float duration);
};

}  // namespace platform
