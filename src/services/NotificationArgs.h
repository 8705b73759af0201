#pragma once
// The arguments of one notification as a plain record. Nothing in the game
// fills or reads it; it is kept for the framework's own users.
#include <cstdint>
#include <string>

#include "platform/time/DateTime.h"

namespace services {

struct NotificationArgs {
    struct Color32 {
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    std::string Title;
    std::string SubTitle;
    std::string TickerText;
    std::string TrackingType;
    platform::DateTime Date;
    int BadgeNumber = 0;
    Color32 NotificationColor;
};

}  // namespace services
