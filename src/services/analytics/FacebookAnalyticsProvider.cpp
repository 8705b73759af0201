/*
 * Translates analytics records into calls on an app-event service. Activations and records take
 * separate paths: Initialize and Resume report an activation without asking the settings, while
 * SendEvent checks the record, then the settings, then the kind. The static data is fetched
 * through a function, and only when a resource record needs it. The service pointer is used
 * without a test, so it must be set when the provider is built.
 */
#include "services/analytics/FacebookAnalyticsProvider.h"


namespace services {

FacebookAnalyticsProvider::FacebookAnalyticsProvider(std::shared_ptr<const AnalyticsSettings> settings,
                                                     StaticModelSource staticModel,
                                                     std::shared_ptr<platform::IAppEventService> service)
    : settings_(std::move(settings)), staticModel_(std::move(staticModel)), service_(std::move(service)) {}

void FacebookAnalyticsProvider::Initialize() {
    // A service that is already up gets its activation now, and the return keeps Init from being
    // called a second time.
    if (service_->IsInitialized()) {
        service_->ActivateApp();
        return;
    }
    // The service keeps the action only until it has run; it lives as long as this provider.
    std::weak_ptr<platform::IAppEventService> service = service_;
    // The action holds the service weakly, because a strong pointer stored inside the service
    // itself would keep it alive. If the service is gone by then, lock gives null and nothing is
    // reported.
    service_->Init([service] {
        if (auto s = service.lock()) s->ActivateApp();
    });
}

void FacebookAnalyticsProvider::Resume() {
    // A resume before the service is ready is skipped; the action handed over in Initialize
    // reports the activation once it is.
    if (service_->IsInitialized()) service_->ActivateApp();
}

bool FacebookAnalyticsProvider::SendEvent(const kernel::IEvent* record) {
    using Parameters = platform::AppEventParameters;
    // Comes before the settings check, so that a null record gives false even while analytics are
    // off.
    if (!record) return false;
    // Missing settings count as switched off. The record is then accepted unexamined, so even a
    // design record gives true here.
    if (!settings_ || !settings_->areAnalyticsEnabled()) return true;
    if (auto* business = dynamic_cast<const kernel::BusinessEvent*>(record)) {
        service_->LogPurchase(business->Price, business->Currency,
                              Parameters{{"fb_num_items", 1},
                                         {"fb_content_type", business->ItemType},
                                         {"fb_content_id", business->ItemId},
                                         {"fb_currency", business->Currency}});
    } else if (dynamic_cast<const kernel::DesignEvent*>(record)) {
        return false;
    } else if (auto* resource = dynamic_cast<const kernel::ResourceEvent*>(record)) {
        // Must come before the premium test, which answers false for an Addition and for an
        // undefined number alike and so cannot tell them apart.
        if (!IsKnownOperation(resource->OperationType)) return false;
        // Calling an empty std::function throws, hence the test before the call. A premium spend
        // of 50 is sent with the value 50.0; an Addition or a spend of another resource sends
        // nothing and still gives true.
        if (IsPremiumSpend(*resource, staticModel_ ? staticModel_() : nullptr))
            service_->LogAppEvent(
                "fb_mobile_spent_credits", static_cast<float>(resource->ResourceAmount),
                Parameters{{"fb_content_type", resource->ItemType}, {"fb_content_id", resource->ItemId}});
    } else if (auto* level = dynamic_cast<const kernel::LevelAchievedEvent*>(record)) {
        // The level travels as a parameter, and the event itself carries no value.
        service_->LogAppEvent("fb_mobile_level_achieved", std::nullopt,
                              Parameters{{"fb_level", level->level}});
    } else if (dynamic_cast<const kernel::CompleteRegistrationEvent*>(record)) {
        service_->LogAppEvent("fb_mobile_complete_registration", std::nullopt, Parameters{});
    } else if (auto* tutorial = dynamic_cast<const kernel::TutorialCompletionEvent*>(record)) {
        service_->LogAppEvent(
            "fb_mobile_tutorial_completion", std::nullopt,
            Parameters{{"fb_success", tutorial->success ? 1 : 0}, {"fb_content_id", tutorial->tutorialId}});
    } else if (auto* checkout = dynamic_cast<const kernel::CheckoutInitiatedEvent*>(record)) {
        service_->LogAppEvent(
            "fb_mobile_initiated_checkout", checkout->price,
            Parameters{{"fb_num_items", 1},
                       {"fb_content_type", checkout->itemType},
                       {"fb_content_id", checkout->itemId},
                       {"fb_currency", checkout->currency},
                       {"fb_payment_info_available", checkout->isPaymentInfoAvailable ? 1 : 0}});
    } else if (auto* rate = dynamic_cast<const kernel::RateEvent*>(record)) {
        service_->LogAppEvent("fb_mobile_rate", rate->ratingValue,
                              Parameters{{"fb_content_type", rate->contentType},
                                         {"fb_content_id", rate->contentId},
                                         {"fb_max_rating_value", rate->maxRatingValue}});
    } else if (auto* achievement = dynamic_cast<const kernel::AchievementUnlockedEvent*>(record)) {
        service_->LogAppEvent("fb_mobile_achievement_unlocked", std::nullopt,
                              Parameters{{"fb_description", achievement->description}});
    }
    // Reached after a send and also by kinds that matched no branch.
    return true;
}

}  // namespace services
