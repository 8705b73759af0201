/*
 * Shows and hides user-interface elements and tells listeners when each transition starts and
 * finishes. Both directions stop the running animation, set the visible flag at once, then either
 * start a timed routine or raise the two events directly. Events go first to added callbacks, then
 * to listener components on the same object. Element searches go through the current engine, while
 * the navigation history is one process-wide list that showing an element appends to.
 */
#include "platform/UiElement.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneFields.h"

namespace platform {
namespace {
// Built on first use and shared by every caller, so the history outlives scenes and elements until
// it is cleared.
std::vector<std::string>& History() {
    static std::vector<std::string> history;
    return history;
}
}  // namespace

void UiElement::Deserialize(SceneFields& fields) {
    startHidden = fields.Bool("startHidden", startHidden);
    animationDuration = fields.Float("animationDuration", animationDuration);
}

void UiElement::Awake() {
    if (startHidden) visible_ = false;
}

void UiElement::Raise(UiAnimationEvent e) {
    // Iterates over a copy because a callback may call AddListener, which could reallocate the
    // vector; a callback added this way first hears the next event.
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
}

void UiElement::Show(bool animated) {
    gameObject()->SetActive(true);
    // An interrupted animation never raises its finish event: a Show cut short by Hide gives no
    // InFinish, so listeners must not count on pairs.
    StopRoutine(animation_);
    visible_ = true;
    // Recorded on every call, even for an element already visible, so repeated shows leave
    // duplicate names; Hide removes none.
    UiManager::PushHistory(name());
    if (animated && animationDuration > 0) {
        animation_ = StartRoutine(Animate(true));
        return;
    }
    Raise(UiAnimationEvent::InStart);
    Raise(UiAnimationEvent::InFinish);
}

void UiElement::Hide(bool animated) {
    StopRoutine(animation_);
    // The flag drops before the animation ends, so isVisible() can be false while isAnimating() is
    // still true. The object itself is left active.
    visible_ = false;
    // An object inactive in the hierarchy skips the routine and gets both out events within this
    // call.
    if (animated && animationDuration > 0 && gameObject()->activeInHierarchy()) {
        animation_ = StartRoutine(Animate(false));
        return;
    }
    Raise(UiAnimationEvent::OutStart);
    Raise(UiAnimationEvent::OutFinish);
}

Routine UiElement::Animate(bool show) {
    Raise(show ? UiAnimationEvent::InStart : UiAnimationEvent::OutStart);
    co_await WaitSeconds(animationDuration);
    Raise(show ? UiAnimationEvent::InFinish : UiAnimationEvent::OutFinish);
}

std::vector<UiElement*> UiManager::GetElements(const std::string& name) {
    std::vector<UiElement*> out;
    // Without a current engine the result is empty. Names need not be unique, so every match is
    // returned.
    if (auto* engine = Engine::TryCurrent())
        for (auto* e : engine->FindObjectsOfType<UiElement>())
            if (e->name() == name) out.push_back(e);
    return out;
}

std::vector<std::string> UiManager::VisibleElementNames() {
    std::vector<std::string> out;
    if (auto* engine = Engine::TryCurrent())
        for (auto* e : engine->FindObjectsOfType<UiElement>())
            if (e->isVisible() && e->gameObject()->activeInHierarchy()) out.push_back(e->name());
    return out;
}

// Returns the live list, not a copy: later pushes and clears show through the reference.
const std::vector<std::string>& UiManager::NavigationHistory() { return History(); }
void UiManager::PushHistory(const std::string& name) { History().push_back(name); }
void UiManager::ClearNavigationHistory() { History().clear(); }

}  // namespace platform
