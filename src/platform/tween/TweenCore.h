#pragma once
// The state behind a Tween handle (internal to the tween module).
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"

namespace platform {

struct TweenCore {
    // Settings.
    double duration = 0;
    double delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoKill = true;
    bool unscaled = false;
    bool hasTarget = false;
    Ref<Object> target;
    std::function<void()> start;
    std::function<void(float)> apply;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Steps of a sequence.
    struct Step {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> callback;
        bool fired = false;
    };
    bool isSequence = false;
    std::vector<Step> steps;
    double lastStepAt = 0;

    // State.
    bool killed = false;
    bool playing = true;
    bool backwards = false;
    bool started = false;
    bool completed = false;
    bool inSequence = false;
    double position = 0;  // 0..FullDuration(), without the delay
    double delayLeft = 0;
    long long madeInFrame = 0;
    int loopIndex = 0;

    double FullDuration() const {
        return loops < 0 ? std::numeric_limits<double>::infinity() : duration * loops;
    }
    double Span() const { return delay + FullDuration(); }
    bool TargetGone() const { return hasTarget && !target; }

    void EnsureStarted();
    // Puts values (and a sequence's steps) where they are at `pos`.
    // Rewinding fires no callbacks.
    void SeekTo(double pos, bool rewinding = false);
    void Advance(double dt);
    void Finish();
    void Complete();
    void Restart(bool play);
    void Kill(bool complete);

private:
    void SeekSteps(double local, bool rewinding);
    void ResetSteps();
};

}  // namespace platform
