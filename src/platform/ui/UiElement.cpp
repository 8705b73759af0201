/*
 * Switches an element between shown and hidden and raises the matching start and finish events,
 * either at once or around a timed wait. Show and Hide first stop the running animation and set
 * the visible flag, then hand over to Animate or raise both events themselves. Visibility
 * therefore changes at the start of an animation, not at its end.
 */
#include "platform/ui/UiElement.h"

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace platform {
namespace {
// In the order of UiAnimationEvent, since Raise uses the event's value as the index into calls_.
const char* const kEventFields[] = {"onInAnimationStart", "onInAnimationFinish", "onOutAnimationStart",
                                    "onOutAnimationFinish"};
}

void UiElement::Deserialize(SceneFields& fields) {
    startHidden = fields.Bool("startHidden", startHidden);
    animationDuration = fields.Float("animationDuration", animationDuration);
    outAnimationDuration = fields.Float("outAnimationDuration", outAnimationDuration);
    for (int i = 0; i < 4; ++i) calls_[i].Read(fields, kEventFields[i]);
}

bool UiElement::IsHiddenAt(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        for (const auto* element : o->GetComponents<UiElement>())
            if (element->enabled() && !element->isVisible()) return true;
    return false;
}

void UiElement::Awake() {
    if (startHidden) visible_ = false;
}

void UiElement::Raise(UiAnimationEvent e) {
    // Copied because a listener may add another one during the loop; the new one first hears the
    // next event.
    auto listeners = listeners_;
    for (auto& l : listeners) l(e);
    for (auto* listener : gameObject()->GetComponents<IUiAnimationListener>()) {
        switch (e) {
            case UiAnimationEvent::InStart: listener->OnInAnimationStart(); break;
            case UiAnimationEvent::InFinish: listener->OnInAnimationFinish(); break;
            case UiAnimationEvent::OutStart: listener->OnOutAnimationStart(); break;
            case UiAnimationEvent::OutFinish: listener->OnOutAnimationFinish(); break;
        }
    }
    calls_[static_cast<int>(e)].Invoke();
}

void UiElement::Show(bool animated, UiEvents events) {
    gameObject()->SetActive(true);
    // Ends a hide still in progress, so its out-finish does not arrive after the element is shown
    // again.
    StopRoutine(animation_);
    // Set after the activation, since an Awake that runs during it would apply startHidden and
    // clear the flag.
    visible_ = true;
    UiManager::PushHistory(name());
    if (animated && InAnimationsFinishTime() > 0) {
        animation_ = StartRoutine(Animate(true, InAnimationsFinishTime()));
        return;
    }
    // Silent matters for an instant change only; the animated path above has already returned and
    // raises its events regardless.
    if (events == UiEvents::Silent) return;
    Raise(UiAnimationEvent::InStart);
    Raise(UiAnimationEvent::InFinish);
}

void UiElement::Hide(bool animated, UiEvents events) {
    StopRoutine(animation_);
    visible_ = false;
    // An object that is inactive in the hierarchy is hidden instantly, with both events raised in
    // this call unless silent. The object itself stays active after a hide.
    if (animated && OutAnimationsFinishTime() > 0 && gameObject()->activeInHierarchy()) {
        animation_ = StartRoutine(Animate(false, OutAnimationsFinishTime()));
        return;
    }
    if (events == UiEvents::Silent) return;
    Raise(UiAnimationEvent::OutStart);
    Raise(UiAnimationEvent::OutFinish);
}

Routine UiElement::Animate(bool show, float seconds) {
    Raise(show ? UiAnimationEvent::InStart : UiAnimationEvent::OutStart);
    // If the routine is stopped during this wait, the finish event is not raised.
    co_await WaitSeconds(seconds);
    Raise(show ? UiAnimationEvent::InFinish : UiAnimationEvent::OutFinish);
}

}  // namespace platform
