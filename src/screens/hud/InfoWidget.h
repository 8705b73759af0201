#pragma once
// An explanatory bubble shown like a menu: while it shows, its click blocker
// (when it has one) covers the screen, and a click on the blocker hides the
// bubble.
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "presentation/kit/QuorvantaBasicMenu.h"

namespace quorvanta {

class InfoWidget : public presentation::QuorvantaBasicMenu {
public:
    platform::Ref<platform::Label> label;
    platform::Ref<platform::GameObject> clickBlocker;

    void Deserialize(platform::SceneFields& fields) override;
    void OnInAnimationStart() override;
    void OnOutAnimationStart() override;
    void OnClickBlockerClick() { Hide(); }
};

}  // namespace quorvanta
