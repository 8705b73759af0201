#pragma once
// Reports which notification the player tapped to open the game: the design
// record named by its tracking type under the category "NOTIFICATION_CLICK".
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"

namespace services {

class LocalPushNotificationAnalytics {
public:
    explicit LocalPushNotificationAnalytics(std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider)
        : analyticsProvider_(std::move(analyticsProvider)) {}

    // Sends the record when the map holds a non-empty "TrackingType".
    void SendNotificationEvent(const std::optional<std::map<std::string, std::string>>& data);
    void SendDesignEvent(const std::string& trackingType);

private:
    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider_;
};

}  // namespace services
