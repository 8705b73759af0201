#pragma once
// The HUD's small widgets that remember whether they are shown: Show does
// nothing when shown, else sets the flag and activates the object; Hide acts
// only when shown and then does ForceHide, which clears the flag and
// deactivates the object whatever the flag says.
//
//   TapBonusWidget     a farm's tap multiplier and heat bar
//   BoosterBonusWidget a running booster's icon and time left
//   FullWarningWidget  a shortcut to a farm's full kitchens or robots (a kit
//                      button; a click calls its callback with the widget)
#include <functional>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "presentation/kit/BasicButton.h"

namespace quorvanta {

// The shown flag and its three operations on a target object.
class ShownFlag {
public:
    bool isShown = false;
    void Show(platform::GameObject* target);
    void Hide(platform::GameObject* target);
    void ForceHide(platform::GameObject* target);
};

// A widget shown and hidden with the flag, on its own object.
class ShownWidget : public platform::Component {
public:
    bool isShown() const { return shown_.isShown; }
    void Show() { shown_.Show(gameObject()); }
    void Hide() { shown_.Hide(gameObject()); }
    void ForceHide() { shown_.ForceHide(gameObject()); }

private:
    ShownFlag shown_;
};

class TapBonusWidget : public ShownWidget {
public:
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Label> tapBonusLabel;
    platform::Ref<platform::Slider> resistanceBar;
    platform::Ref<platform::Image> fillBar;

    void Deserialize(platform::SceneFields& fields) override;
};

class BoosterBonusWidget : public ShownWidget {
public:
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::Label> timeLeftLabel;

    void Deserialize(platform::SceneFields& fields) override;
};

class FullWarningWidget : public presentation::BasicButton {
public:
    using OnFullWarningWidgetClick = std::function<void(FullWarningWidget*)>;

    int typeIndex = 0;
    platform::Ref<platform::Image> warningIcon;

    void Deserialize(platform::SceneFields& fields) override;
    void Start() override;
    bool isShown() const { return shown_.isShown; }
    // The button's object (the widget's own when it has no button).
    void Show() { shown_.Show(ButtonObject()); }
    void Hide() { shown_.Hide(ButtonObject()); }
    void ForceHide() { shown_.ForceHide(ButtonObject()); }
    void SetClickCallback(OnFullWarningWidgetClick callback) { _clickCallback = std::move(callback); }
    void OnClick();

private:
    platform::GameObject* ButtonObject();
    ShownFlag shown_;
    OnFullWarningWidgetClick _clickCallback;
};

}  // namespace quorvanta
