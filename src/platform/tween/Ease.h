#pragma once
// Easing curves of the tweens: progress 0..1 in, eased progress out (0 at 0
// and 1 at 1; the Back curves overshoot in between).
namespace platform {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
};

float Evaluate(Ease ease, float t);

}  // namespace platform
