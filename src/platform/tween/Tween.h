#pragma once
// Value tweens and sequences on the game clock, advanced once a frame by the
// engine (right after the frame routines).
//
//   Tween t = Tweens::To([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f)
//                 .SetEase(Ease::OutQuad).SetDelay(0.1f).OnComplete([] { ... });
//   Sequence s = Tweens::MakeSequence();
//   s.Append(a).AppendInterval(0.2f).AppendCallback([] { ... }).Join(b);
//
// A tween plays by itself from the frame after the one it was made in; it
// reads its start value when it starts (after its delay), eases from there to
// the end value over its duration, and is killed when it completes unless
// auto-kill is off (so it can be restarted or played backwards). A tween with
// a target is killed, silently, once the target is destroyed. A tween added
// to a sequence is played by the sequence only.
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace platform {

class Object;
struct TweenCore;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops < 0 repeats for ever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetAutoKill(bool autoKill);
    // On unscaled time instead of game time.
    Tween& SetUnscaledTime(bool unscaled);
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Play();
    void Pause();
    void PlayForward();
    void PlayBackwards();
    // Back to the start (values too), delay included, then plays forward.
    void Restart();
    // Back to the start and paused.
    void Rewind();
    // To its end (values and callbacks), then as on completion.
    void Complete();
    void Goto(float seconds, bool andPlay = false);
    // Stops it for good; with complete, first goes to its end.
    void Kill(bool complete = false);

    bool IsActive() const;    // made and not killed
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    float Duration() const;   // one loop, without the delay
    float Elapsed() const;    // position in the loops, without the delay

    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

class Sequence : public Tween {
public:
    using Tween::Tween;
    // At the current end.
    Sequence& Append(const Tween& tween);
    // At the start of the last appended or joined step.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
};

class Tweens {
public:
    // From the getter's value when the tween starts to `end`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween Value(float from, float to, float duration, std::function<void(float)> setter);
    // A general tween: `start` when it starts, then `apply` with the eased progress 0..1.
    static Tween Make(float duration, std::function<void()> start, std::function<void(float)> apply);
    static Sequence MakeSequence();

    // Kills every tween with that target; answers how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll();
    // Tweens being played (not killed, not in a sequence).
    static int ActiveCount();
};

}  // namespace platform
