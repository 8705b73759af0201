#pragma once
// On-screen notifications of the UI package: a queue component whose child
// objects are the notification templates, by name. A notification shows in
// its template's "Title" and "Message" labels for its lifetime in game
// seconds; queued ones wait for the one shown before them, one that is not
// queued replaces what is shown.
//
//   UiNotificationQueue::Show({"Notification", 5, true, "", "Saved"});
#include <deque>
#include <string>

#include "platform/scene/Component.h"

namespace platform {

struct UiNotification {
    std::string templateName;
    float lifetime = 0;  // seconds
    bool queued = true;
    std::string title;
    std::string message;
};

class UiNotificationQueue : public Component {
public:
    // Through the first live queue of the loaded scenes; false when there is
    // none or it has no template of that name.
    static bool Show(const UiNotification& notification);
    bool Add(const UiNotification& notification);

    void Update() override;
    void OnDisable() override;

    // The notification on screen first, then those waiting.
    const std::deque<UiNotification>& notifications() const { return notifications_; }

private:
    void Display(bool visible);
    std::deque<UiNotification> notifications_;
    float shownFor_ = 0;
};

}  // namespace platform
