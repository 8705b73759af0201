/*
 * Turns pointer events into single or repeated purchases. Pointer down starts the Hold routine on
 * the owner, pointer up or exit stops it, and a click asks for one purchase. Wire has to run
 * first, since it supplies the owner that runs the routine and the actions it calls.
 */
#include "screens/production/HoldToRepeat.h"

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

namespace quorvanta {

void HoldToRepeat::Wire(platform::Component& owner, presentation::BasicButton* button, Actions actions) {
    owner_ = &owner;
    actions_ = std::move(actions);
    platform::Button* found = button ? button->gameObject()->GetComponent<platform::Button>() : nullptr;
    // The actions above are replaced on each call, but the listeners are added once, or one press
    // would be handled several times.
    if (wired_ || !found) return;
    wired_ = true;
    platform::Button& b = *found;
    b.onPointerDown.AddListener(&owner, [this](const platform::PointerEventData&) { OnButtonPointerDown(); });
    b.onPointerUp.AddListener(&owner, [this](const platform::PointerEventData&) { OnButtonPointerUp(); });
    b.onPointerExit.AddListener(&owner, [this](const platform::PointerEventData&) { OnButtonPointerExit(); });
    b.onClick.AddListener(&owner, [this] { OnButtonClick(); });
}

void HoldToRepeat::OnButtonPointerDown() {
    _hasExitButton = false;
    Stop();
    if (owner_ && owner_->isActiveAndEnabled()) routine_ = owner_->StartRoutine(Hold());
}

void HoldToRepeat::OnButtonPointerExit() {
    _hasExitButton = true;
    Stop();
}

void HoldToRepeat::OnButtonClick() {
    if ((IsRunning() && _holdTimeLeft <= 0) || _hasExitButton) return;
    Stop();
    if (actions_.purchase) actions_.purchase();
}

void HoldToRepeat::Stop() {
    if (owner_ && routine_.IsRunning()) owner_->StopRoutine(routine_);
    routine_.Reset();
}

platform::Routine HoldToRepeat::Hold() {
    _holdTimeLeft = HOLD_MIN_DURATION;
    co_await platform::NextFrame();
    for (;;) {
        _holdTimeLeft -= platform::Engine::Current().deltaTime();
        if (_holdTimeLeft < 0) break;
        co_await platform::NextFrame();
    }
    // isEnabled is asked again before each purchase, so a purchase that turns the row off is the
    // last one.
    while (actions_.isEnabled && actions_.isEnabled()) {
        if (actions_.purchase) actions_.purchase();
        if (actions_.onRepeat) actions_.onRepeat();
        co_await platform::WaitSeconds(HOLD_TICK);
    }
}

}  // namespace quorvanta
