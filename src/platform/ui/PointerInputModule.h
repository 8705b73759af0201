#pragma once
// The scene's pointer input module: while enabled it is the one the UI event
// system asks which objects may react to presses, releases and clicks, and it
// hears how each completed tap ended. This base lets every object react;
// input filters derive from it.
#include "platform/scene/Component.h"

namespace platform {

class GameObject;

class PointerInputModule : public Component {
public:
    struct Clickability {
        bool clickable = false;
        bool main = false;  // the object that counts as the one meant
    };
    // For a target of a press (pressed) or of a release (released).
    virtual Clickability IsClickable(GameObject* target, bool pressed, bool released) const;
    // A tap completed on its press target: clicked (main tells whether the
    // target counted as the main object), or refused because it was not clickable.
    virtual void OnTapHandled(GameObject* /*target*/, bool /*main*/) {}
    virtual void OnTapUnhandled(GameObject* /*target*/) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
