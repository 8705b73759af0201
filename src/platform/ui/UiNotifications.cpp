/*
 * Runs a queue whose front entry is the notification on screen. Add puts entries in, Update times
 * the front one and moves on to the next, and OnDisable hides it and drops the rest. Display reads
 * the front entry, so a hide must come before the pop and a show after the push.
 */
#include "platform/ui/UiNotifications.h"

#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace platform {

bool UiNotificationQueue::Show(const UiNotification& notification) {
    for (auto* queue : Engine::Current().FindObjectsOfType<UiNotificationQueue>())
        if (queue->IsAlive()) return queue->Add(notification);
    return false;
}

bool UiNotificationQueue::Add(const UiNotification& notification) {
    if (!gameObject()->FindChild(notification.templateName)) return false;
    // Only the front entry is replaced; those waiting keep their places. With [A, B], an unqueued
    // C gives [C, B].
    if (!notification.queued && !notifications_.empty()) {
        Display(false);
        notifications_.pop_front();
        notifications_.push_front(notification);
    } else {
        notifications_.push_back(notification);
    }
    // A size of 1 means that the queue was empty, so the new entry shows at once.
    if (notifications_.size() == 1 || !notification.queued) {
        shownFor_ = 0;
        Display(true);
    }
    return true;
}

void UiNotificationQueue::Update() {
    if (notifications_.empty()) return;
    shownFor_ += Engine::Current().deltaTime();
    if (shownFor_ < notifications_.front().lifetime) return;
    Display(false);
    notifications_.pop_front();
    shownFor_ = 0;
    if (!notifications_.empty()) Display(true);
}

void UiNotificationQueue::OnDisable() {
    if (!notifications_.empty()) Display(false);
    notifications_.clear();
}

// The queue must not be empty. The labels are filled before the view is activated, so it never
// appears with the previous text.
void UiNotificationQueue::Display(bool visible) {
    const UiNotification& n = notifications_.front();
    GameObject* view = gameObject()->FindChild(n.templateName);
    if (!view) return;
    if (visible) {
        if (auto* t = view->FindChild("Title"); t && t->GetComponent<Label>()) t->GetComponent<Label>()->text = n.title;
        if (auto* m = view->FindChild("Message"); m && m->GetComponent<Label>())
            m->GetComponent<Label>()->text = n.message;
    }
    view->SetActive(visible);
}

}  // namespace platform
