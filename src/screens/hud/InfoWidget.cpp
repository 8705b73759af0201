/*
 * Switches the click blocker with the menu's animations: on when the bubble starts to appear, off
 * when it starts to leave rather than when it has gone.
 */
#include "screens/hud/InfoWidget.h"

#include "platform/scene/SceneFields.h"

namespace quorvanta {

void InfoWidget::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicMenu::Deserialize(fields);
    fields.Ref("label", label);
    fields.Object("clickBlocker", [this](platform::GameObject* o) { clickBlocker = o; });
}

void InfoWidget::OnInAnimationStart() {
    if (auto* blocker = clickBlocker.Get()) blocker->SetActive(true);
}

void InfoWidget::OnOutAnimationStart() {
    if (auto* blocker = clickBlocker.Get()) blocker->SetActive(false);
}

}  // namespace quorvanta
