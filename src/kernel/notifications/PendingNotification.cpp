#include "kernel/notifications/PendingNotification.h"

namespace kernel {

using namespace std::chrono;

PendingNotification::PendingNotification(std::string title, std::string subTitle, std::string tickerText,
                                         std::string trackingType, int dictionaryId, LocalDateTime date,
                                         bool isInDictionary, std::string imageUrl)
    : title(std::move(title)), subTitle(std::move(subTitle)), tickerText(std::move(tickerText)),
      trackingType(std::move(trackingType)), dictionaryId(dictionaryId), date(OutOfQuietHours(date)),
      isInDictionary(isInDictionary), imageUrl(std::move(imageUrl)) {}

PendingNotification::PendingNotification(std::string title, std::string subTitle, std::string tickerText,
                                         std::string trackingType, int dictionaryId, int secondsFromNow,
                                         bool isInDictionary, std::string imageUrl, LocalDateTime now)
    : PendingNotification(std::move(title), std::move(subTitle), std::move(tickerText), std::move(trackingType),
                          dictionaryId, now + seconds(secondsFromNow), isInDictionary, std::move(imageUrl)) {}

LocalDateTime PendingNotification::OutOfQuietHours(LocalDateTime date) {
    auto hour = floor<hours>(date - floor<days>(date)).count();
    if (hour < 8) return date + hours(8 - hour);
    if (hour >= 23) return date + hours(9);
    return date;
}

}  // namespace kernel
