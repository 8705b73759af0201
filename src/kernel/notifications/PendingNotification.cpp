#include "kernel/notifications/PendingNotification.h"

#include <cstdio>

#include "platform/time/WallClock.h"

namespace kernel {

PendingNotification::PendingNotification(std::string title, std::string subTitle, std::string tickerText,
                                         std::string trackingType, int dictionaryId, platform::DateTime date,
                                         bool isInDictionary, std::string imageUrl)
    : title(std::move(title)), subTitle(std::move(subTitle)), tickerText(std::move(tickerText)),
      trackingType(std::move(trackingType)), dictionaryId(dictionaryId), date(OutOfQuietHours(date)),
      isInDictionary(isInDictionary), imageUrl(std::move(imageUrl)) {}

PendingNotification::PendingNotification(std::string title, std::string subTitle, std::string tickerText,
                                         std::string trackingType, int dictionaryId, int secondsFromNow,
                                         bool isInDictionary, std::string imageUrl)
    : PendingNotification(std::move(title), std::move(subTitle), std::move(tickerText), std::move(trackingType),
                          dictionaryId, platform::WallClock::Get().LocalNow().AddSeconds(secondsFromNow),
                          isInDictionary, std::move(imageUrl)) {}

std::string PendingNotification::ToString() const {
    // The device's default date format is the invariant culture's.
    char when[32];
    std::snprintf(when, sizeof when, "%02d/%02d/%04d %02d:%02d:%02d", date.Month(), date.Day(), date.Year(), date.Hour(),
                  date.Minute(), date.Second());
    return "{\"title\":\"" + title + "\",\"subTitle\":\"" + subTitle + "\",\"tickerText\":\"" + tickerText +
           "\",\"date\":\"" + when + "\",\"dictionaryId\":\"" + std::to_string(dictionaryId) + "\"}";
}

platform::DateTime PendingNotification::OutOfQuietHours(platform::DateTime date) {
    int hour = date.Hour();
    if (hour < 8) return date.AddSeconds((8 - hour) * 3600.0);
    if (hour >= 23) return date.AddSeconds(9 * 3600.0);
    return date;
}

}  // namespace kernel
