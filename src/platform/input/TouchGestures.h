#pragma once
// The touch gesture recogniser, one per engine: it reads the pointer input's
// samples at the input point of each frame (after the UI has had them) and
// raises the gestures the world's components listen to.
//
// - Touch down: every frame a finger is down, from the frame it went down;
//   touch up when it lifts.
// - Simple tap: a lone finger lifted within kTapMaxSeconds without having
//   moved kSwipeThreshold pixels from where it went down.
// - Swipe start, swipe and swipe end: a lone finger that moved more than
//   kSwipeThreshold; a swipe step each frame it moves on; the end when it
//   lifts or a second finger goes down.
// - Pinch: two fingers down; each frame their gap changes, pinch (every
//   frame of the pinch) then pinch out (spreading) or pinch in (closing),
//   with the size of the change in deltaPinch; pinch end when one lifts.
// Once a second finger has gone down, the fingers left make neither taps nor
// swipes until every finger is up.
#include <vector>

#include "platform/ui/UiEvent.h"
#include "platform/ui/UiTypes.h"

namespace platform {

struct Gesture {
    int fingerIndex = 0;
    Vector2 position;       // the finger's, or the two fingers' midpoint for pinches
    Vector2 startPosition;  // where the finger went down
    Vector2 deltaPosition;  // movement since the previous frame
    float deltaPinch = 0;   // how much the gap between the two fingers changed this frame (never negative)
    int touchCount = 0;     // fingers on the screen
};

class TouchGestures {
public:
    static constexpr float kSwipeThreshold = 8;  // pixels
    static constexpr double kTapMaxSeconds = 0.5;

    TouchGestures();
    ~TouchGestures();
    TouchGestures(const TouchGestures&) = delete;
    TouchGestures& operator=(const TouchGestures&) = delete;
    static TouchGestures& Current();

    int touchCount() const { return static_cast<int>(fingers_.size()); }

    UiEvent<const Gesture&> onSimpleTap, onTouchDown, onTouchUp;
    UiEvent<const Gesture&> onSwipeStart, onSwipe, onSwipeEnd;
    UiEvent<const Gesture&> onPinch, onPinchIn, onPinchOut, onPinchEnd;

private:
    struct Finger {
        int id;
        Vector2 start, position, previous;
        double downTime;
        bool moved = false;
    };
    void Process();
    void Lift(int id, Vector2 position);
    void StepSingle(Finger& finger);
    void StepPinch();
    Gesture Of(const Finger& finger) const;
    Finger* FindFinger(int id);
    float Gap() const;

    std::vector<Finger> fingers_;
    bool swiping_ = false;
    bool multiTouch_ = false;
    bool pinching_ = false;
    float gap_ = 0;
    int frameCallback_ = 0;
};

}  // namespace platform
