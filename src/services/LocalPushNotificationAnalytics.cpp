/*
 * Turns the data of a tapped notification into one analytics record.
 */
#include "services/LocalPushNotificationAnalytics.h"

#include <vector>

namespace services {

// No map, no "TrackingType" or an empty one all end here without a record.
void LocalPushNotificationAnalytics::SendNotificationEvent(
    const std::optional<std::map<std::string, std::string>>& data) {
    if (!data) return;
    auto it = data->find("TrackingType");
    if (it != data->end() && !it->second.empty()) SendDesignEvent(it->second);
}

void LocalPushNotificationAnalytics::SendDesignEvent(const std::string& trackingType) {
    if (!analyticsProvider_) return;
    // The record is local, so the provider may use the pointer only during the call.
    kernel::DesignEvent record(trackingType, std::map<std::string, std::string>{},
                               std::vector<std::string>{"NOTIFICATION_CLICK"});
    analyticsProvider_->SendEvent(&record);
}

}  // namespace services
