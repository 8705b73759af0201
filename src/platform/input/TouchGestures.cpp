/*
 * Turns the frame's pointer samples into taps, swipes and pinches. Process first applies the
 * samples to fingers_, in order of arrival, then steps the swipe or pinch once, reports the
 * fingers still down and stores their positions for the next frame's deltas. Lifts are handled
 * while samples are read, so their events come before that frame's steps. multiTouch_ keeps the
 * single-finger gestures off from the second finger down until the last one is up.
 */
#include "platform/input/TouchGestures.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/PointerInput.h"

namespace platform {
namespace {

float DistanceOf(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

TouchGestures::TouchGestures() {
    PointerInput::Current();  // its samples are taken in before ours are read
    frameCallback_ = Engine::Current().AddFrameCallback(Engine::FramePhase::Input, [this] { Process(); });
}

TouchGestures::~TouchGestures() {
    // The engine may already be gone when this runs, so TryCurrent is asked instead of Current.
    if (auto* engine = Engine::TryCurrent()) engine->RemoveFrameCallback(frameCallback_);
}

TouchGestures& TouchGestures::Current() { return Engine::Current().Service<TouchGestures>(); }

TouchGestures::Finger* TouchGestures::FindFinger(int id) {
    // The pointer points into fingers_ and is valid only until a finger is added or erased.
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

Gesture TouchGestures::Of(const Finger& finger) const {
    Gesture g;
    g.fingerIndex = finger.id;
    g.position = finger.position;
    g.startPosition = finger.start;
    g.deltaPosition = {finger.position.x - finger.previous.x, finger.position.y - finger.previous.y};
    g.touchCount = touchCount();
    return g;
}

float TouchGestures::Gap() const {
    return fingers_.size() >= 2 ? DistanceOf(fingers_[0].position, fingers_[1].position) : 0;
}

void TouchGestures::Process() {
    for (const auto& sample : PointerInput::Current().frameSamples()) {
        Finger* finger = FindFinger(sample.pointerId);
        switch (sample.action) {
            case PointerAction::Down:
                // A repeated Down for a finger already held is ignored, so its start point and
                // time stay.
                if (finger) break;
                fingers_.push_back({sample.pointerId, sample.position, sample.position, sample.position,
                                    Engine::Current().unscaledTime()});
                if (fingers_.size() == 2) {
                    multiTouch_ = true;
                    // The pinch is measured from the gap at this moment, so putting the second
                    // finger down is not itself a change.
                    gap_ = Gap();
                    if (swiping_) {
                        swiping_ = false;
                        onSwipeEnd.Invoke(Of(fingers_[0]));
                    }
                }
                break;
            case PointerAction::Move:
                if (finger) finger->position = sample.position;
                break;
            case PointerAction::Up:
                if (finger) Lift(sample.pointerId, sample.position);
                break;
        }
    }
    // Runs after all samples, so several moves within one frame make one step with their summed
    // movement.
    if (fingers_.size() == 1 && !multiTouch_) StepSingle(fingers_[0]);
    if (fingers_.size() >= 2) StepPinch();
    // Copies: a handler may lift nothing, but it may add listeners.
    std::vector<Finger> down = fingers_;
    for (const auto& f : down) onTouchDown.Invoke(Of(f));
    for (auto& f : fingers_) f.previous = f.position;
}

void TouchGestures::StepSingle(Finger& finger) {
    // Measured from the start point and strictly greater: (8, 0) away is not yet a swipe, (6, 6),
    // about 8.5, is. `moved` stays set if the finger comes back.
    if (!finger.moved && DistanceOf(finger.position, finger.start) > kSwipeThreshold) {
        finger.moved = true;
        swiping_ = true;
        Gesture g = Of(finger);
        onSwipeStart.Invoke(g);
        finger.previous = finger.position;
        // The starting frame raises only the start; its movement is already in that event's delta.
        return;
    }
    if (swiping_ && !(finger.position == finger.previous)) onSwipe.Invoke(Of(finger));
}

void TouchGestures::StepPinch() {
    float gap = Gap();
    float change = gap - gap_;
    gap_ = gap;
    // Fingers that keep their gap raise nothing, and pinching_ stays unset until a first change,
    // so resting two fingers brings no pinch end.
    if (change == 0) return;
    pinching_ = true;
    Gesture g = Of(fingers_[0]);
    g.position = {(fingers_[0].position.x + fingers_[1].position.x) / 2,
                  (fingers_[0].position.y + fingers_[1].position.y) / 2};
    // Fingers at x 100 and 200 moving to 100 and 230 widen the gap from 100 to 130: deltaPinch is
    // 30, the midpoint x is 165, and onPinchOut follows onPinch.
    g.deltaPinch = std::abs(change);
    onPinch.Invoke(g);
    if (change > 0)
        onPinchOut.Invoke(g);
    else
        onPinchIn.Invoke(g);
}

void TouchGestures::Lift(int id, Vector2 position) {
    Finger* finger = FindFinger(id);
    finger->position = position;
    // A finger that crosses the threshold only in its lifting sample makes no tap, and no swipe
    // either, since swiping_ was never set.
    if (!finger->moved && DistanceOf(position, finger->start) > kSwipeThreshold) finger->moved = true;
    // Copied, and the two flags below worked out, before the erase, which invalidates the pointer
    // and changes the count and order they depend on.
    Finger lifted = *finger;
    bool wasPinchFinger = fingers_.size() >= 2 && (fingers_[0].id == id || fingers_[1].id == id);
    bool lone = fingers_.size() == 1 && !multiTouch_;
    std::erase_if(fingers_, [id](const Finger& f) { return f.id == id; });

    if (lone && swiping_) {
        // Delivers the last movement before the end, so listeners that add up deltas reach the
        // lifting point.
        if (!(lifted.position == lifted.previous)) onSwipe.Invoke(Of(lifted));
        swiping_ = false;
        onSwipeEnd.Invoke(Of(lifted));
    }
    if (wasPinchFinger && pinching_) {
        pinching_ = false;
        onPinchEnd.Invoke(Of(lifted));
    }
    if (lone && !lifted.moved && Engine::Current().unscaledTime() - lifted.downTime <= kTapMaxSeconds)
        onSimpleTap.Invoke(Of(lifted));
    // Raised for every lifted finger, after its other events; touchCount no longer includes it.
    onTouchUp.Invoke(Of(lifted));
    // With three fingers down, the first two may now be a different pair; taking the gap afresh
    // keeps that jump from counting as a pinch.
    if (fingers_.size() >= 2) gap_ = Gap();
    if (fingers_.empty()) multiTouch_ = false;
}

}  // namespace platform
