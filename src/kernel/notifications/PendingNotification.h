#pragma once
// One local notification a generator asks to schedule. Whichever way the
// delivery is given, the quiet hours apply: an hour before 8 moves forward to
// 8 with its minutes kept (03:25 becomes 08:25); the hour 23 moves 9 hours on
// (23:40 becomes 08:40 of the next day).
#include <string>

#include "platform/time/DateTime.h"

namespace kernel {

struct PendingNotification {
    // Delivered at `date`, a local date-time.
    PendingNotification(std::string title, std::string subTitle, std::string tickerText, std::string trackingType,
                        int dictionaryId, platform::DateTime date, bool isInDictionary, std::string imageUrl);
    // Delivered `secondsFromNow` after the device's local time now.
    PendingNotification(std::string title, std::string subTitle, std::string tickerText, std::string trackingType,
                        int dictionaryId, int secondsFromNow, bool isInDictionary, std::string imageUrl);

    std::string title;
    std::string subTitle;
    std::string tickerText;
    std::string trackingType;  // the analytics name of the notification
    int dictionaryId = 0;
    platform::DateTime date;
    bool isInDictionary = false;
    std::string imageUrl;

    // {"title":"…","subTitle":"…","tickerText":"…","date":"03/05/2024 08:25:00","dictionaryId":"-1"}:
    // every value between double quotes as it stands (nothing escaped), the
    // date in the device's default date format.
    std::string ToString() const;

    static platform::DateTime OutOfQuietHours(platform::DateTime date);
};

}  // namespace kernel
