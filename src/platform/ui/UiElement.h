#pragma once
// A named user-interface element with show and hide animations. The element
// raises in-start, in-finish, out-start and out-finish to its listeners, to
// the IUiAnimationListener components on its object and to the calls its
// scene binds ("onInAnimationStart", "onInAnimationFinish",
// "onOutAnimationStart", "onOutAnimationFinish"). An instant show or hide
// raises them too, in the same call, unless asked to stay silent. Headless, an
// animation is only its timing on the game clock.
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/SceneCalls.h"
#include "platform/ui/UiManager.h"

namespace platform {

// Components on the element's object that want its animation events.
class IUiAnimationListener {
public:
    virtual ~IUiAnimationListener() = default;
    virtual void OnInAnimationStart() {}
    virtual void OnInAnimationFinish() {}
    virtual void OnOutAnimationStart() {}
    virtual void OnOutAnimationFinish() {}
};

enum class UiAnimationEvent { InStart, InFinish, OutStart, OutFinish };

// Whether an instant show or hide raises the animation events.
enum class UiEvents { Raise, Silent };

class UiElement : public Component {
public:
    void Deserialize(SceneFields& fields) override;
    void Awake() override;

    const std::string& elementName() const { return name(); }
    bool startHidden = false;
    float animationDuration = 0.25f;    // of the show animation, and of the hide one unless set
    float outAnimationDuration = -1;    // negative: the same as animationDuration

    // When the hide animation's out-finish comes after its out-start, in seconds.
    float OutAnimationsFinishTime() const { return outAnimationDuration < 0 ? animationDuration : outAnimationDuration; }
    float InAnimationsFinishTime() const { return animationDuration; }

    bool isVisible() const { return visible_; }
    bool isAnimating() const { return animation_.IsRunning(); }
    // Whether the object is in a hidden element (itself or an ancestor), from
    // the start of its hide animation: such objects are neither drawn nor hit.
    static bool IsHiddenAt(const GameObject& object);
    // Activates the object and shows the element.
    void Show(bool animated = true, UiEvents events = UiEvents::Raise);
    void Hide(bool animated = true, UiEvents events = UiEvents::Raise);

    using Listener = std::function<void(UiAnimationEvent)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    Routine Animate(bool show, float seconds);
    void Raise(UiAnimationEvent e);

    bool visible_ = true;
    RoutineHandle animation_;
    std::vector<Listener> listeners_;
    SceneCalls calls_[4];
};

}  // namespace platform
