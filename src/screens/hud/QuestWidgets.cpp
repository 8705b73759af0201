/*
 * Drives the quest sign and the quest bubble. The sign toggles two objects in opposite directions,
 * and the bubble fills in its text and icon, shows itself and leaves a routine to hide it.
 */
#include "screens/hud/QuestWidgets.h"

#include "platform/scene/SceneFields.h"

namespace quorvanta {

void QuestSign::Deserialize(platform::SceneFields& fields) {
    fields.Object("questPendingObject", [this](platform::GameObject* o) { questPendingObject = o; });
    fields.Object("questCompletedObject", [this](platform::GameObject* o) { questCompletedObject = o; });
}

void QuestSign::SetQuestAsCompleted() {
    if (auto* o = questCompletedObject.Get()) o->SetActive(true);
    if (auto* o = questPendingObject.Get()) o->SetActive(false);
}

void QuestSign::SetQuestAsPending() {
    if (auto* o = questPendingObject.Get()) o->SetActive(true);
    if (auto* o = questCompletedObject.Get()) o->SetActive(false);
}

void QuestInfoWidget::Deserialize(platform::SceneFields& fields) {
    QuorvantaBasicMenu::Deserialize(fields);
    fields.Ref("label", label);
    fields.Ref("icon", icon);
}

void QuestInfoWidget::ShowInfo(const std::string& text, const std::string& spriteName) {
    if (auto* l = label.Get()) l->SetText(text);
    if (auto* i = icon.Get()) i->SetSprite(spriteName);
    // Cancels the earlier wait so that it cannot cut the new message short: asked at 0 s and again
    // at 2 s, the bubble hides at 5 s.
    StopRoutine(autoHide_);
    Show();
    // Checked after Show, since only then does an inactive state point to a parent.
    if (!gameObject()->activeInHierarchy()) {
        HideNow();
        return;
    }
    autoHide_ = StartRoutine(WaitAndHide());
}

platform::Routine QuestInfoWidget::WaitAndHide() {
    co_await platform::WaitSeconds(AUTO_HIDE_SECONDS);
    Hide();
}

}  // namespace quorvanta
