/*
 * Switches HUD widgets on and off through a remembered flag, reads their scene references, and
 * passes a warning button's click on to a callback set from outside.
 */
#include "screens/hud/ToggleWidgets.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

void ShownFlag::Show(platform::GameObject* target) {
    if (isShown) return;
    isShown = true;
    if (target) target->SetActive(true);
}

void ShownFlag::Hide(platform::GameObject* target) {
    // The flag starts false, so an object the scene left active is not switched off here; that
    // takes ForceHide.
    if (isShown) ForceHide(target);
}

void ShownFlag::ForceHide(platform::GameObject* target) {
    isShown = false;
    if (target) target->SetActive(false);
}

void TapBonusWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("icon", icon);
    fields.Ref("tapBonusLabel", tapBonusLabel);
    fields.Ref("resistanceBar", resistanceBar);
    fields.Ref("fillBar", fillBar);
}

void BoosterBonusWidget::Deserialize(platform::SceneFields& fields) {
    fields.Ref("icon", icon);
    fields.Ref("timeLeftLabel", timeLeftLabel);
}

void FullWarningWidget::Deserialize(platform::SceneFields& fields) {
    BasicButton::Deserialize(fields);
    typeIndex = fields.Int("typeIndex", typeIndex);
    fields.Ref("warningIcon", warningIcon);
}

void FullWarningWidget::Start() {
    BasicButton::Start();
    SetSuccessCallback([this] { OnClick(); });
}

void FullWarningWidget::OnClick() {
    // Calls a local copy, so the callback may replace or clear _clickCallback while it runs.
    if (auto callback = _clickCallback) callback(this);
}

platform::GameObject* FullWarningWidget::ButtonObject() {
    // The button is looked up once and kept, because Show and Hide can come before Start.
    if (!button) button = gameObject()->GetComponent<platform::Button>();
    return button ? button->gameObject() : gameObject();
}

}  // namespace quorvanta
