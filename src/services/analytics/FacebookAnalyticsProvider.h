#pragma once
// The analytics hub's provider for the social network's app-event service:
// purchases, premium-currency spends, levels, registrations, tutorials,
// checkouts, ratings and achievements become the service's standard events
// with its standard parameter keys; every other kind is accepted and dropped.
// Nothing is sent while the settings switch analytics off.
//
//   business     purchase of Price in Currency: fb_num_items 1, fb_content_type, fb_content_id, fb_currency
//   resource     "fb_mobile_spent_credits" (premium spends only), value the amount: fb_content_type, fb_content_id
//   level        "fb_mobile_level_achieved": fb_level
//   registration "fb_mobile_complete_registration"
//   tutorial     "fb_mobile_tutorial_completion": fb_success 1 or 0, fb_content_id
//   checkout     "fb_mobile_initiated_checkout", value the price: fb_num_items 1, fb_content_type,
//                fb_content_id, fb_currency, fb_payment_info_available 1 or 0
//   rating       "fb_mobile_rate", value the rating: fb_content_type, fb_content_id, fb_max_rating_value
//   achievement  "fb_mobile_achievement_unlocked": fb_description
// A design record is refused (false) and not sent: its parameters are texts
// only, and the service takes parameters of every value type.
#include <memory>
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"
#include "platform/analytics/AppEventService.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/PremiumSpend.h"

namespace services {

class FacebookAnalyticsProvider : public kernel::IAnalyticsProvider {
public:
    FacebookAnalyticsProvider(std::shared_ptr<const AnalyticsSettings> settings,
                              StaticModelSource staticModel,
                              std::shared_ptr<platform::IAppEventService> service);

    // Reports an app activation: at once when the service is ready, else once its initialisation completes.
    void Initialize() override;
    void SetUserId(const std::string&) override {}
    void SetCurrencyCode(const std::string&) override {}
    void Pause() override {}
    // Reports an app activation when the service is ready.
    void Resume() override;
    // False for no record, a design record and a resource record whose
    // operation is not a defined one; true otherwise, sent or not.
    bool SendEvent(const kernel::IEvent* record) override;

private:
    std::shared_ptr<const AnalyticsSettings> settings_;
    StaticModelSource staticModel_;
    std::shared_ptr<platform::IAppEventService> service_;
};

}  // namespace services
