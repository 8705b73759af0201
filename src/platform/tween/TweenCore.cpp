/*
 * Turns elapsed time into a position and applies that position to a value or to the steps of a
 * sequence. Advance handles the delay and direction, SeekTo sets the values, and Finish reports
 * completion and may kill the tween. Children of a sequence are not advanced; the parent seeks
 * them to times derived from its own. User callbacks can kill the tween at many points, so killed
 * is checked again after them.
 */
#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Tolerance in seconds, so that rounding in summed frame times can't delay an end or a callback by
// a frame.
constexpr double kEpsilon = 1e-6;
}

void TweenCore::EnsureStarted() {
    if (started) return;
    // Set first, so a seek made from a callback doesn't start the tween twice. start runs before
    // onStart, so the start value is read before user code can change it.
    started = true;
    if (start) start();
    if (onStart) onStart();
}

void TweenCore::SeekTo(double pos, bool rewinding) {
    if (killed || TargetGone()) return;
    pos = std::clamp(pos, 0.0, FullDuration());
    if (rewinding && !started) return;  // nothing has moved yet
    EnsureStarted();
    position = pos;
    int index = 0;
    double local = 0;
    if (duration > 0) {
        index = static_cast<int>(std::floor(pos / duration));
        // The exact end belongs to the last loop: duration 2, 3 loops and position 6 give index 2
        // and local 2, not the start of a fourth loop.
        if (loops >= 0 && index >= loops) index = loops - 1;
        local = pos - index * duration;
    } else {
        local = rewinding ? 0 : 1;  // a step of no length is at its end once reached
    }
    bool reversed = loopType == LoopType::Yoyo && index % 2 == 1;
    double span = duration > 0 ? duration : 1;
    if (isSequence) {
        // A new loop needs its steps rewound and its callbacks armed again.
        if (index != loopIndex) ResetSteps();
        loopIndex = index;
        // A mirrored loop runs as a rewind, so step callbacks don't fire on the way back.
        SeekSteps(reversed ? span - local : local, rewinding || reversed);
    } else if (apply) {
        float t = static_cast<float>(local / span);
        apply(Evaluate(ease, reversed ? 1 - t : t));
    }
    // Runs on rewinds too.
    if (!killed && onUpdate) onUpdate();
}

void TweenCore::ResetSteps() {
    // Last to first, so where several steps drive one value the earliest step sets it last.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        it->fired = false;
        if (it->tween) {
            it->tween->SeekTo(0, true);
            it->tween->completed = false;
        }
    }
}

void TweenCore::SeekSteps(double local, bool rewinding) {
    auto visit = [&](Step& s) {
        if (s.callback) {
            if (!s.fired && !rewinding && local + kEpsilon >= s.at) {
                s.fired = true;
                // Copied because the callback may kill the sequence, which clears steps and the
                // stored function with it.
                auto callback = s.callback;
                callback();
            } else if (s.fired && local + kEpsilon < s.at) {
                s.fired = false;
            }
            return;
        }
        TweenCore& t = *s.tween;
        // A step at 1 with a delay of 0.5 is at 0.5 when the sequence is at 2.
        double childPos = local - s.at - t.delay;
        if (childPos >= -kEpsilon && local >= s.at) {
            t.SeekTo(std::max(childPos, 0.0), rewinding);
            if (!t.completed && !rewinding && childPos + kEpsilon >= t.FullDuration()) {
                t.completed = true;
                if (t.onComplete) t.onComplete();
            }
        } else if (t.started && (t.position > 0 || t.completed)) {
            // The sequence now stands before this step, so its values go back to their start.
            t.SeekTo(0, true);
            t.completed = false;
        }
    };
    if (rewinding) {
        for (auto it = steps.rbegin(); it != steps.rend() && !killed; ++it) visit(*it);
    } else {
        for (size_t i = 0; i < steps.size() && !killed; ++i) visit(steps[i]);
    }
}

void TweenCore::Advance(double dt) {
    if (!backwards && delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > kEpsilon) return;
        // Time left over after the delay goes into the motion: with 0.1 left and a dt of 0.25, the
        // tween moves by 0.15.
        dt = -delayLeft;
        delayLeft = 0;
    }
    if (!backwards) {
        double end = FullDuration();
        double next = position + dt;
        if (next + kEpsilon >= end) {
            SeekTo(end);
            Finish();
        } else {
            SeekTo(next);
        }
        return;
    }
    double next = position - dt;
    // Arriving back at the start only stops the tween; it does not complete or kill it.
    if (next <= kEpsilon) {
        SeekTo(0, true);
        playing = false;
    } else {
        SeekTo(next, true);
    }
}

void TweenCore::Finish() {
    if (killed) return;
    completed = true;
    playing = false;
    if (onComplete) {
        auto callback = onComplete;
        callback();
    }
    // Comes after the callback, so a callback that restarts the tween needs auto-kill off.
    if (autoKill && !inSequence) Kill(false);
}

void TweenCore::Complete() {
    // An endless tween has no end to go to, so it is left as it is.
    if (killed || loops < 0 || completed) return;
    delayLeft = 0;
    backwards = false;
    SeekTo(FullDuration());
    Finish();
}

void TweenCore::Restart(bool play) {
    if (killed) return;
    delayLeft = delay;
    completed = false;
    backwards = false;
    SeekTo(0, true);
    // Needed besides the seek, which resets steps only on a loop change; a fired callback at time
    // 0 would otherwise stay fired.
    ResetSteps();
    loopIndex = 0;
    playing = play;
}

void TweenCore::Kill(bool complete) {
    if (killed) return;
    if (complete) {
        auto keep = autoKill;
        // Keeps Finish from killing the tween within this call; the code below does it once.
        autoKill = false;
        Complete();
        autoKill = keep;
    }
    killed = true;
    playing = false;
    // Moved out and called last, when the tween is already marked killed and its closures are
    // released, so a Kill from inside the callback returns at once.
    auto callback = std::move(onKill);
    for (auto& s : steps)
        if (s.tween) s.tween->Kill(false);
    // Drop every closure so handles captured in them can't keep each other alive.
    steps.clear();
    start = nullptr;
    apply = nullptr;
    onStart = onUpdate = onComplete = onKill = nullptr;
    if (callback) callback();
}

}  // namespace platform
