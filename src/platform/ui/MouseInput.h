#pragma once
// A desktop mouse as the touch screen the game is made for. The left button
// is finger 0: pressed, dragged and released (taps, holds and pans follow
// from their timing); moving without the button touches nothing. The wheel
// pinches two fingers (1 and 2) about the cursor over three frames or more:
// both go down, spread apart (wheel away from the player) or close in
// (towards), and lift once a frame passes without turning. Escape and
// Backspace press the back key.
//
// Points come in window pixels (origin top left, y down) and go to the
// pointer input as screen points (origin lower left, y up).
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiTypes.h"

namespace platform {

class Screen;

class MouseInput {
public:
    static constexpr int kFinger = 0;
    static constexpr int kPinchFingers[2] = {1, 2};
    static constexpr float kPinchStartGap = 200;  // pixels between the two fingers when they go down
    static constexpr float kPinchStepPerNotch = 40;  // how much the gap changes per wheel notch
    static constexpr float kPinchMinGap = 20;

    MouseInput(PointerInput& input, const Screen& screen) : input_(input), screen_(screen) {}

    void ButtonDown(Vector2 windowPoint);
    void Motion(Vector2 windowPoint);
    void ButtonUp(Vector2 windowPoint);
    // Notches turned this event: positive away from the player.
    void Wheel(Vector2 windowPoint, float notches);
    void BackKey();
    // Once a frame, before the engine steps: moves a wheel pinch on.
    void Tick();

    bool buttonDown() const { return down_; }
    bool pinching() const { return pinching_; }

private:
    Vector2 ToScreen(Vector2 windowPoint) const;
    void PlacePinchFingers(PointerAction action);

    PointerInput& input_;
    const Screen& screen_;
    bool down_ = false;
    bool pinching_ = false;
    Vector2 pinchCentre_;
    float gap_ = kPinchStartGap;
    float pendingNotches_ = 0;
};

}  // namespace platform
