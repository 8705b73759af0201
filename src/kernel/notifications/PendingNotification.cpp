/*
 * Builds a notification whose delivery time is already moved out of the quiet hours, and prints it
 * as text. The constructor taking seconds turns them into a local date-time and delegates to the
 * one taking a date, so both shift the time exactly once. A later assignment to the public date
 * field is not shifted.
 */
#include "kernel/notifications/PendingNotification.h"

#include <cstdio>

#include "platform/time/WallClock.h"

namespace kernel {

PendingNotification::PendingNotification(std::string titleText, std::string subTitleText, std::string ticker,
                                         std::string tracking, int idInDictionary, platform::DateTime when,
                                         bool inDictionary, std::string image)
    : title(std::move(titleText)), subTitle(std::move(subTitleText)), tickerText(std::move(ticker)),
      trackingType(std::move(tracking)), dictionaryId(idInDictionary), date(OutOfQuietHours(when)),
      isInDictionary(inDictionary), imageUrl(std::move(image)) {}

PendingNotification::PendingNotification(std::string titleText, std::string subTitleText, std::string ticker,
                                         std::string tracking, int idInDictionary, int secondsFromNow,
                                         bool inDictionary, std::string image)
    : PendingNotification(std::move(titleText), std::move(subTitleText), std::move(ticker), std::move(tracking),
                          idInDictionary, platform::WallClock::Get().LocalNow().AddSeconds(secondsFromNow),
                          inDictionary, std::move(image)) {}

std::string PendingNotification::ToString() const {
    // The device's default date format is the invariant culture's.
    char when[32];
    // Month comes before day. A four-digit year gives 19 characters, which fit the buffer with the
    // terminator.
    std::snprintf(when, sizeof when, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(), date.Hour(),
                  date.Minute(), date.Second());
    return "{\"title\":\"" + title + "\",\"subTitle\":\"" + subTitle + "\",\"tickerText\":\"" + tickerText +
           "\",\"date\":\"" + when + "\",\"dictionaryId\":\"" + std::to_string(dictionaryId) + "\"}";
}

platform::DateTime PendingNotification::OutOfQuietHours(platform::DateTime date) {
    int hour = date.Hour();
    // Whole hours are added, so 00:10 gains 8 * 3600 = 28800 seconds and becomes 08:10 on the same
    // day.
    if (hour < 8) return date.AddSeconds((8 - hour) * 3600.0);
    // 23 + 9 = 32, which is 8 on the next day; 22:59 is still below the limit and stays.
    if (hour >= 23) return date.AddSeconds(9 * 3600.0);
    return date;
}

}  // namespace kernel
