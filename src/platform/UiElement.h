#pragma once
// A named user-interface element with show and hide animations. The element
// raises in-start, in-finish, out-start and out-finish; an instant show or hide
// raises them too, in the same call. Headless, an animation is only its timing
// on the game clock.
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"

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

class UiElement : public Component {
public:
    void Deserialize(SceneFields& fields) override;
    void Awake() override;

    const std::string& elementName() const { return name(); }
    bool startHidden = false;
    float animationDuration = 0.25f;

    bool isVisible() const { return visible_; }
    bool isAnimating() const { return animation_.IsRunning(); }
    // Activates the object and shows the element.
    void Show(bool animated = true);
    void Hide(bool animated = true);

    using Listener = std::function<void(UiAnimationEvent)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    Routine Animate(bool show);
    void Raise(UiAnimationEvent e);

    bool visible_ = true;
    RoutineHandle animation_;
    std::vector<Listener> listeners_;
};

// What the UI package knows across loaded scenes.
class UiManager {
public:
    static std::vector<UiElement*> GetElements(const std::string& name);
    static std::vector<std::string> VisibleElementNames();
    static const std::vector<std::string>& NavigationHistory();
    static void PushHistory(const std::string& name);
    static void ClearNavigationHistory();
};

}  // namespace platform
