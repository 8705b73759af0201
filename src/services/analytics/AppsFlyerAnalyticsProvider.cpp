/*
 * Translates analytics records into named events with text values and passes them to the
 * attribution service. Initialize hands the service its keys and the conversion listener, then
 * starts tracking; user id and currency code are passed straight on. SendEvent first rejects a
 * missing record, then checks the settings, and finally picks the event by the record's runtime
 * type. The static model is reached through a function called per resource record, so the provider
 * can be built without a model at hand.
 */
#include "services/analytics/AppsFlyerAnalyticsProvider.h"

#include "kernel/extensions/StringExtensions.h"
#include "platform/text/CultureInfo.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceLocale.h"
#include "platform/text/NumberFormat.h"

namespace services {

namespace {

// For amounts a machine reads back: the decimal sign must not change with the device's language.
std::string InvariantText(float value) {
    return platform::NumberFormat::DefaultText(value, platform::CultureInfo::InvariantCulture().numberFormat);
}

// Follows the device's culture, so the same rating can give different texts on two devices; only
// the rating event uses it.
std::string CurrentCultureText(float value) {
    return platform::NumberFormat::DefaultText(value, platform::CultureInfo::CurrentCulture().numberFormat);
}

}  // namespace

// Missing service settings are replaced by an empty object, so Initialize can read the keys
// without a null test. The service itself is used unchecked throughout and must not be null, while
// the analytics settings and the static model source may be empty, as SendEvent tests both.
AppsFlyerAnalyticsProvider::AppsFlyerAnalyticsProvider(std::shared_ptr<const AnalyticsSettings> settings,
                                                       std::shared_ptr<const AppsFlyerSettings> appsFlyerSettings,
                                                       platform::Ref<platform::IConversionDataListener> conversionReceiver,
                                                       StaticModelSource staticModel,
                                                       std::shared_ptr<platform::IAttributionService> service)
    : settings_(std::move(settings)),
      appsFlyerSettings_(appsFlyerSettings ? std::move(appsFlyerSettings) : std::make_shared<AppsFlyerSettings>()),
      conversionReceiver_(conversionReceiver),
      staticModel_(std::move(staticModel)),
      service_(std::move(service)) {}

void AppsFlyerAnalyticsProvider::Initialize() {
    platform::Log::Info("#Analytics# Starting the attribution service for " + platform::DeviceLocale::Get().SystemName() +
                        ".");
    // The keys and the listener go in before tracking starts, so the listener is already
    // registered when the service begins its work.
    service_->InitSdk(appsFlyerSettings_->AppKey, appsFlyerSettings_->AndroidId, conversionReceiver_);
    service_->StartTracking();
    platform::Log::Info("#Analytics# The attribution service is tracking.");
}

void AppsFlyerAnalyticsProvider::SetUserId(const std::string& userId) {
    platform::Log::Info("#Analytics# Attribution customer user id: " + userId);
    service_->SetCustomerUserId(userId);
}

void AppsFlyerAnalyticsProvider::SetCurrencyCode(const std::string& currencyCode) {
    platform::Log::Info("#Analytics# Attribution currency code: " + currencyCode);
    service_->SetCurrencyCode(currencyCode);
}

bool AppsFlyerAnalyticsProvider::SendEvent(const kernel::IEvent* record) {
    using Values = platform::AttributionEventValues;
    // Tested before the settings, so a missing record is refused even while analytics are switched
    // off.
    if (!record) return false;
    // Switched off counts as accepted: the hub combines the providers' answers, and a false here
    // would make it report a failure for a record held back on purpose. Missing settings count as
    // switched off. Because this comes before the type tests, a resource record with an undefined
    // operation also gets true while analytics are off.
    if (!settings_ || !settings_->areAnalyticsEnabled()) return true;
    // The first matching cast wins. A new record type that derives from one tested here has to be
    // placed above its base, or the base's branch will take it.
    if (auto* business = dynamic_cast<const kernel::BusinessEvent*>(record)) {
        service_->TrackEvent("af_purchase", Values{{"af_content_type", business->ItemType},
                                                   {"af_content_id", business->ItemId},
                                                   {"af_currency", business->Currency},
                                                   {"af_quantity", "1"},
                                                   {"af_revenue", InvariantText(business->Price)}});
    } else if (auto* design = dynamic_cast<const kernel::DesignEvent*>(record)) {
        // Parameters may be null; the event then goes out with an empty value list. Otherwise the
        // pairs are copied in the order the container yields them.
        Values values;
        if (design->Parameters) values.assign(design->Parameters->begin(), design->Parameters->end());
        service_->TrackEvent(kernel::StringExtensions::ToDashSeparated(design->Name), values);
    } else if (auto* resource = dynamic_cast<const kernel::ResourceEvent*>(record)) {
        // The operation is checked before the premium test, so an undefined one is refused
        // whatever its currency or amount.
        if (!IsKnownOperation(resource->OperationType)) return false;
        // The model is fetched at the moment of sending, and a null one is passed on when no
        // source was given. A resource record that is not a premium spend sends nothing and still
        // ends in the true below.
        if (IsPremiumSpend(*resource, staticModel_ ? staticModel_() : nullptr))
            service_->TrackEvent("af_spent_credits",
                                 Values{{"af_price", std::to_string(resource->ResourceAmount)},
                                        {"af_content_type", resource->ItemType},
                                        {"af_content_id", resource->ItemId}});
    } else if (auto* level = dynamic_cast<const kernel::LevelAchievedEvent*>(record)) {
        service_->TrackEvent("af_level_achieved", Values{{"af_level", std::to_string(level->level)},
                                                         {"af_score", std::to_string(level->score)}});
    } else if (dynamic_cast<const kernel::CompleteRegistrationEvent*>(record)) {
        service_->TrackEvent("af_complete_registration", {});
    } else if (auto* tutorial = dynamic_cast<const kernel::TutorialCompletionEvent*>(record)) {
        service_->TrackEvent("af_tutorial_completion",
                             Values{{"af_success", tutorial->success ? "True" : "False"},
                                    {"af_content_id", tutorial->tutorialId}});
    } else if (auto* rate = dynamic_cast<const kernel::RateEvent*>(record)) {
        service_->TrackEvent("af_rate",
                             Values{{"af_rating_value", CurrentCultureText(rate->ratingValue)},
                                    {"af_content_type", rate->contentType},
                                    {"af_content_id", rate->contentId},
                                    {"af_max_rating_value", CurrentCultureText(rate->maxRatingValue)}});
    } else if (auto* achievement = dynamic_cast<const kernel::AchievementUnlockedEvent*>(record)) {
        service_->TrackEvent("af_achievement_unlocked", Values{{"af_description", achievement->description}});
    } else if (auto* share = dynamic_cast<const kernel::SocialShareEvent*>(record)) {
        service_->TrackEvent("af_share", Values{{"af_description", share->description}});
    } else if (auto* invite = dynamic_cast<const kernel::SocialInviteEvent*>(record)) {
        service_->TrackEvent("af_invite", Values{{"af_description", invite->description}});
    } else if (dynamic_cast<const kernel::LoginEvent*>(record)) {
        service_->TrackEvent("af_login", {});
    } else if (dynamic_cast<const kernel::OpenedFromPushNotificationEvent*>(record)) {
        service_->TrackEvent("af_opened_from_push_notification", {});
    }
    // Reached by sent records, by resource records that were not premium spends and by kinds
    // without a branch. True therefore means the record was not refused, not that the service
    // delivered it.
    return true;
}

}  // namespace services
