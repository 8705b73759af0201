#pragma once
// One local notification a generator asks to schedule. Whichever way the
// delivery is given, the quiet hours apply: an hour before 8 moves forward to
// 8 with its minutes kept (03:25 becomes 08:25); the hour 23 moves 9 hours on
// (23:40 becomes 08:40 of the next day).
#include <chrono>
#include <string>

namespace kernel {

// A date and time of the device's local clock.
using LocalDateTime = std::chrono::local_time<std::chrono::seconds>;

struct PendingNotification {
    PendingNotification(std::string title, std::string subTitle, std::string tickerText, std::string trackingType,
                        int dictionaryId, LocalDateTime date, bool isInDictionary, std::string imageUrl);
    // Delivered `secondsFromNow` after the local time `now`.
    PendingNotification(std::string title, std::string subTitle, std::string tickerText, std::string trackingType,
                        int dictionaryId, int secondsFromNow, bool isInDictionary, std::string imageUrl,
                        LocalDateTime now);

    std::string title;
    std::string subTitle;
    std::string tickerText;
    std::string trackingType;  // the analytics name of the notification
    int dictionaryId = 0;
    LocalDateTime date;
    bool isInDictionary = false;
    std::string imageUrl;

    static LocalDateTime OutOfQuietHours(LocalDateTime date);
};

}  // namespace kernel
