/*
 * Creates tweens and sequences and plays them through handles that share a TweenCore. Each new
 * core is registered with the current engine's TweenManager, which advances it once a frame until
 * it is killed or joins a sequence. Setters and sequence builders demand a non-empty handle, while
 * playback calls and queries on an empty one do nothing or answer false or 0. Sequences are built
 * by adding steps at times computed from the length so far, and that must happen before they
 * start.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Misuse.h"
#include "platform/tween/TweenCore.h"

namespace platform {
namespace {

// The tweens being played by one engine, advanced at the engine's tween point.
class TweenManager {
public:
    // Takes the current unscaled time as the baseline, so the first Tick measures from here and
    // not from the engine's start. The callback captures this, so the destructor has to remove it.
    TweenManager() {
        Engine& engine = Engine::Current();
        lastUnscaled_ = engine.unscaledTime();
        callback_ = engine.AddFrameCallback(Engine::FramePhase::Tweens, [this] { Tick(); });
    }
    ~TweenManager() {
        for (auto& t : active_) KillSilently(*t);  // the engine is going: nothing may be called back
        if (auto* engine = Engine::TryCurrent()) engine->RemoveFrameCallback(callback_);
    }
    static TweenManager& Current() { return Engine::Current().Service<TweenManager>(); }

    void Add(const std::shared_ptr<TweenCore>& core) {
        // Tick compares this stamp with the current frame to hold a new tween back until the next
        // one.
        core->madeInFrame = Engine::Current().frameCount();
        active_.push_back(core);
    }
    template <typename F>
    int ForEachActive(F&& f) {
        int n = 0;
        // Works on a copy because f may run callbacks that add tweens to active_. The killed flag
        // is read at each step, so a tween killed by an earlier callback is skipped.
        auto list = active_;
        for (auto& t : list)
            if (!t->killed && !t->inSequence && f(*t)) ++n;
        return n;
    }

private:
    static void KillSilently(TweenCore& t) {
        t.onKill = nullptr;
        t.Kill(false);
    }
    void Tick() {
        Engine& engine = Engine::Current();
        // Measured before the loop, so every unscaled tween gets the same step whatever the
        // callbacks do.
        double unscaledDt = engine.unscaledTime() - lastUnscaled_;
        lastUnscaled_ = engine.unscaledTime();
        double dt = engine.deltaTime();
        // The copy keeps each core alive during its own callbacks, and lets those callbacks make
        // tweens without disturbing the loop.
        auto list = active_;
        for (auto& t : list) {
            if (t->killed || t->inSequence) continue;
            // Checked before playing, so a paused tween whose target is gone is removed too.
            if (t->TargetGone()) {
                KillSilently(*t);  // its callbacks would reach a destroyed object
                continue;
            }
            if (t->playing && t->madeInFrame != engine.frameCount()) t->Advance(t->unscaled ? unscaledDt : dt);
        }
        // Removal waits until the loop is over. A tween that joined a sequence leaves here and
        // lives on through the sequence's step.
        std::erase_if(active_, [](const auto& t) { return t->killed || t->inSequence; });
    }

    std::vector<std::shared_ptr<TweenCore>> active_;
    double lastUnscaled_ = 0;
    int callback_ = 0;
};

// Only an empty handle is refused; a killed tween passes, and setters then just write to its core.
TweenCore& Need(const std::shared_ptr<TweenCore>& core) {
    if (!core) {
        // Nothing can stand in for the missing tween: release builds throw as before.
        constexpr const char* kWhat = "This tween handle is empty: make tweens with Tweens::To, Value, Make or MakeSequence";
        Misuse(kWhat);
        throw std::logic_error(kWhat);
    }
    return *core;
}

std::shared_ptr<TweenCore> NewCore(double duration) {
    auto core = std::make_shared<TweenCore>();
    // A negative duration becomes 0. The core can be registered before its closures are set,
    // because it is not advanced in this frame.
    core->duration = std::max(0.0, duration);
    TweenManager::Current().Add(core);
    return core;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    Need(core_).ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    auto& c = Need(core_);
    // delay is kept for Restart while delayLeft is counted down. Calling this on a running tween
    // makes it wait again from its present position.
    c.delay = c.delayLeft = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    auto& c = Need(core_);
    // Zero loops would give a full duration of 0, so it counts as one. Negative values pass
    // through and make the full duration infinite.
    c.loops = loops == 0 ? 1 : loops;
    c.loopType = type;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    Need(core_).autoKill = autoKill;
    return *this;
}

Tween& Tween::SetUnscaledTime(bool unscaled) {
    Need(core_).unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    auto& c = Need(core_);
    // Kept apart from the reference itself, so that a destroyed target can be told from none
    // having been set.
    c.hasTarget = target != nullptr;
    c.target = const_cast<Object*>(target);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    Need(core_).onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    Need(core_).onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    Need(core_).onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    Need(core_).onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (core_ && !core_->killed) core_->playing = true;
}

void Tween::Pause() {
    if (core_) core_->playing = false;
}

void Tween::PlayForward() {
    if (!core_ || core_->killed) return;
    core_->backwards = false;
    // A completed tween stays stopped at its end; Restart is the way to play it again.
    core_->playing = !core_->completed;
}

void Tween::PlayBackwards() {
    if (!core_ || core_->killed) return;
    core_->backwards = true;
    // Cleared so that playing forward later can complete again. At position 0 there is nothing to
    // play back, so it stays stopped.
    core_->completed = false;
    core_->playing = core_->position > 0;
}

void Tween::Restart() {
    if (core_) core_->Restart(true);
}

void Tween::Rewind() {
    if (core_) core_->Restart(false);
}

void Tween::Complete() {
    if (core_) core_->Complete();
}

// Any delay still to run is dropped, and the position counts across loops: with a duration of 2
// and 3 loops, 5 lands one second into the third loop. Reaching the end marks the tween completed
// but neither calls onComplete nor auto-kills it.
void Tween::Goto(float seconds, bool andPlay) {
    if (!core_ || core_->killed) return;
    core_->delayLeft = 0;
    core_->SeekTo(seconds);
    core_->completed = core_->position >= core_->FullDuration();
    core_->playing = andPlay && !core_->completed;
}

void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && core_->playing; }
// Stays true after auto-kill, when IsActive is already false.
bool Tween::IsComplete() const { return core_ && core_->completed; }
bool Tween::IsBackwards() const { return core_ && core_->backwards; }
float Tween::Duration() const { return core_ ? static_cast<float>(core_->duration) : 0.0f; }
float Tween::Elapsed() const { return core_ ? static_cast<float>(core_->position) : 0.0f; }

namespace {

// Every check comes before the first change, so a refused step leaves the sequence and the tween
// as they were.
void AddStep(TweenCore& sequence, double at, const Tween& tween) {
    auto child = tween.core();
    if (sequence.started) return Misuse("Add steps to a sequence before it starts playing");
    if (!child || child->killed) return Misuse("A killed or empty tween can't join a sequence");
    if (child->inSequence || child.get() == &sequence) return Misuse("A tween can belong to one sequence only");
    // Its infinite span would leave the sequence without an end.
    if (child->loops < 0) return Misuse("A tween that loops for ever can't be part of a sequence");
    // This flag makes the manager drop the tween, so that only the sequence moves it.
    child->inSequence = true;
    child->playing = false;
    sequence.steps.push_back({at, child, nullptr, false});
    sequence.lastStepAt = at;
    // The child's span is read once, now; changing its delay, duration or loops later does not
    // lengthen the sequence. Appending a tween of 2 s with a 0.5 s delay to a 1 s sequence puts it
    // at 1 and makes the length 3.5.
    sequence.duration = std::max(sequence.duration, at + child->Span());
}

void AddCallback(TweenCore& sequence, double at, std::function<void()> callback) {
    if (sequence.started) return Misuse("Add steps to a sequence before it starts playing");
    // lastStepAt is left alone, so a Join after a callback still lines up with the last tween
    // added.
    sequence.steps.push_back({at, nullptr, std::move(callback), false});
    sequence.duration = std::max(sequence.duration, at);
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    auto& c = Need(core_);
    AddStep(c, c.duration, tween);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto& c = Need(core_);
    // lastStepAt is also moved by Insert, so a Join after an Insert starts at the inserted time.
    AddStep(c, c.lastStepAt, tween);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    AddStep(Need(core_), std::max(0.0f, at), tween);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto& c = Need(core_);
    if (c.started) {
        Misuse("Add steps to a sequence before it starts playing");
        return *this;
    }
    // An interval adds no step; it only moves the end, where the next Append begins.
    c.duration += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto& c = Need(core_);
    AddCallback(c, c.duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    AddCallback(Need(core_), std::max(0.0f, at), std::move(callback));
    return *this;
}

// Either function may be null; the core checks before calling.
Tween Tweens::Make(float duration, std::function<void()> start, std::function<void(float)> apply) {
    auto core = NewCore(duration);
    core->start = std::move(start);
    core->apply = std::move(apply);
    return Tween(core);
}

Tween Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // Shared by both closures: the first stores the start value and the second reads it. It is
    // filled once, when the tween first starts, so a restart eases from the same value again.
    auto from = std::make_shared<float>(0);
    return Make(
        duration, [from, getter = std::move(getter)] { *from = getter(); },
        [from, end, setter = std::move(setter)](float t) { setter(*from + (end - *from) * t); });
}

Tween Tweens::Value(float from, float to, float duration, std::function<void(float)> setter) {
    return Make(duration, nullptr, [from, to, setter = std::move(setter)](float t) { setter(from + (to - from) * t); });
}

Sequence Tweens::MakeSequence() {
    // The length starts at 0 and grows with the steps.
    auto core = NewCore(0);
    core->isSequence = true;
    core->ease = Ease::Linear;
    return Sequence(core);
}

int Tweens::Kill(const Object* target, bool complete) {
    return TweenManager::Current().ForEachActive([&](TweenCore& t) {
        // hasTarget comes first so that tweens without a target never match. Tweens inside a
        // sequence are not visited, whatever their target.
        if (!t.hasTarget || t.target.Get() != target) return false;
        t.Kill(complete);
        return true;
    });
}

// The onKill callbacks run, and tweens they create survive because the list was copied beforehand.
int Tweens::KillAll() {
    return TweenManager::Current().ForEachActive([](TweenCore& t) {
        t.Kill(false);
        return true;
    });
}

// Paused tweens count as well, as do completed ones kept by switching auto-kill off.
int Tweens::ActiveCount() {
    return TweenManager::Current().ForEachActive([](TweenCore&) { return true; });
}

}  // namespace platform
