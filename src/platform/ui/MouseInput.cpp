/*
 * Turns mouse events into touch samples on the pointer input. Button and motion events are
 * forwarded as they come, while the wheel only adds up notches, which Tick spends on a pinch one
 * stage per call: down, move, then up.
 */
#include "platform/ui/MouseInput.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace platform {

// In a window 600 high, a point 100 below the top becomes y 500.
Vector2 MouseInput::ToScreen(Vector2 p) const { return {p.x, screen_.height() - p.y}; }

void MouseInput::ButtonDown(Vector2 windowPoint) {
    if (down_) return;
    down_ = true;
    input_.Down(ToScreen(windowPoint), kFinger);
}

void MouseInput::Motion(Vector2 windowPoint) {
    if (down_) input_.Move(ToScreen(windowPoint), kFinger);
}

void MouseInput::ButtonUp(Vector2 windowPoint) {
    if (!down_) return;
    down_ = false;
    input_.Up(ToScreen(windowPoint), kFinger);
}

void MouseInput::Wheel(Vector2 windowPoint, float notches) {
    if (notches == 0) return;
    // The first notch fixes the centre, which then holds for the whole pinch even if the cursor
    // moves.
    if (!pinching_ && pendingNotches_ == 0) pinchCentre_ = ToScreen(windowPoint);
    pendingNotches_ += notches;
}

void MouseInput::BackKey() { input_.PressBackKey(); }

void MouseInput::PlacePinchFingers(PointerAction action) {
    for (int i = 0; i < 2; ++i) {
        Vector2 p{pinchCentre_.x + (i == 0 ? -0.5f : 0.5f) * gap_, pinchCentre_.y};
        if (action == PointerAction::Down) input_.Down(p, kPinchFingers[i]);
        if (action == PointerAction::Move) input_.Move(p, kPinchFingers[i]);
        if (action == PointerAction::Up) input_.Up(p, kPinchFingers[i]);
    }
}

void MouseInput::Tick() {
    if (!pinching_) {
        // Notches are left pending when the fingers go down, so the next call has them to move by.
        if (pendingNotches_ == 0) return;
        gap_ = kPinchStartGap;
        PlacePinchFingers(PointerAction::Down);
        pinching_ = true;
    } else if (pendingNotches_ != 0) {
        // Three notches widen the gap from 200 to 320; the minimum keeps the fingers from
        // crossing.
        gap_ = std::max(kPinchMinGap, gap_ + pendingNotches_ * kPinchStepPerNotch);
        pendingNotches_ = 0;
        PlacePinchFingers(PointerAction::Move);
    } else {
        PlacePinchFingers(PointerAction::Up);
        pinching_ = false;
    }
}

}  // namespace platform
