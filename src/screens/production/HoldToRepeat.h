#pragma once
// The hold-to-repeat purchase button of the production rows: a press held for
// HOLD_MIN_DURATION seconds of game time starts buying, one purchase every
// HOLD_TICK seconds while the row stays affordable. A click buys once, unless
// the hold has already started repeating or the pointer slid off the button
// since it went down. The row's Show and its return to the list stop it.
#include <functional>

#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "presentation/kit/BasicButton.h"

namespace quorvanta {

class HoldToRepeat {
public:
    static constexpr float HOLD_MIN_DURATION = 0.5f;
    static constexpr float HOLD_TICK = 0.1f;

    struct Actions {
        std::function<bool()> isEnabled;  // the row's state is ENABLED
        std::function<void()> purchase;   // one purchase
        std::function<void()> onRepeat;   // after each repeated purchase
    };

    // The button's pointer down, up, exit and click drive this hold, for the
    // row `owner` (which runs the routine). Once per button.
    void Wire(platform::Component& owner, presentation::BasicButton* button, Actions actions);

    void OnButtonPointerDown();
    void OnButtonPointerUp() { Stop(); }
    void OnButtonPointerExit();
    void OnButtonClick();
    void Stop();
    // The row went back to the list: the routine is dropped.
    void Forget() { Stop(); }

    bool IsRunning() const { return routine_.IsRunning(); }
    float holdTimeLeft() const { return _holdTimeLeft; }
    bool hasExitButton() const { return _hasExitButton; }
    void ClearExitButton() { _hasExitButton = false; }

private:
    platform::Routine Hold();

    platform::Component* owner_ = nullptr;
    Actions actions_;
    platform::RoutineHandle routine_;
    float _holdTimeLeft = 0;
    bool _hasExitButton = false;
    bool wired_ = false;
};

}  // namespace quorvanta
