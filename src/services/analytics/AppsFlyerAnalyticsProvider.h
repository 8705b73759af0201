#pragma once
// The analytics hub's provider for the install-attribution service: the
// records that matter for marketing become the service's standard events,
// every value a text; every other kind is accepted and dropped. Nothing is
// sent while the settings switch analytics off; starting the service and
// setting the customer user id are not held back.
//
//   business     "af_purchase": af_content_type, af_content_id, af_currency, af_quantity "1",
//                af_revenue (the price, culture-independent: 4.99)
//   resource     "af_spent_credits" (premium spends only): af_price, af_content_type, af_content_id
//   level        "af_level_achieved": af_level, af_score
//   registration "af_complete_registration"
//   tutorial     "af_tutorial_completion": af_success "True" or "False", af_content_id
//   rating       "af_rate": af_rating_value, af_content_type, af_content_id, af_max_rating_value
//                (the two ratings in the device's number format: 4,5 where decimals take a comma)
//   achievement  "af_achievement_unlocked", share "af_share", invite "af_invite": af_description
//   login "af_login", push open "af_opened_from_push_notification"
//   design       (only sent straight to this provider) its name with "_" between words, its parameters
#include <memory>
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"
#include "platform/scene/Object.h"
#include "platform/analytics/AttributionService.h"
#include "services/analytics/AnalyticsSettings.h"
#include "services/analytics/PremiumSpend.h"
#include "services/analytics/AppsFlyerSettings.h"

namespace services {

class AppsFlyerAnalyticsProvider : public kernel::IAnalyticsProvider {
public:
    AppsFlyerAnalyticsProvider(std::shared_ptr<const AnalyticsSettings> settings,
                               std::shared_ptr<const AppsFlyerSettings> appsFlyerSettings,
                               platform::Ref<platform::IConversionDataListener> conversionReceiver,
                               StaticModelSource staticModel,
                               std::shared_ptr<platform::IAttributionService> service);

    // Starts the service with the game's key and Android application id, the
    // receiver of conversion data, and starts tracking.
    void Initialize() override;
    void SetUserId(const std::string& userId) override;
    void SetCurrencyCode(const std::string& currencyCode) override;
    void Pause() override {}
    void Resume() override {}
    // False for no record and for a resource record whose operation is not a
    // defined one; true otherwise, sent or not.
    bool SendEvent(const kernel::IEvent* record) override;

private:
    std::shared_ptr<const AnalyticsSettings> settings_;
    std::shared_ptr<const AppsFlyerSettings> appsFlyerSettings_;
    platform::Ref<platform::IConversionDataListener> conversionReceiver_;
    StaticModelSource staticModel_;
    std::shared_ptr<platform::IAttributionService> service_;
};

}  // namespace services
