#pragma once
// What the character system sets on the live-event reminder beside the event
// character: the countdown text and the event's product picture. The
// reminder's component (IdleEventReminder) implements it.
#include <string>

namespace quorvanta {

class IEventReminderView {
public:
    virtual ~IEventReminderView() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual void SetImage(const std::string& spriteName) = 0;
};

}  // namespace quorvanta
