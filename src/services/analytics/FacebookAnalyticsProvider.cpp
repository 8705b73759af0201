#include "services/analytics/FacebookAnalyticsProvider.h"


namespace services {

FacebookAnalyticsProvider::FacebookAnalyticsProvider(std::shared_ptr<const AnalyticsSettings> settings,
                                                     StaticModelSource staticModel,
                                                     std::shared_ptr<platform::IAppEventService> service)
    : settings_(std::move(settings)), staticModel_(std::move(staticModel)), service_(std::move(service)) {}

void FacebookAnalyticsProvider::Initialize() {
    if (service_->IsInitialized()) {
        service_->ActivateApp();
        return;
    }
    // The service keeps the action only until it has run; it lives as long as this provider.
    std::weak_ptr<platform::IAppEventService> service = service_;
    service_->Init([service] {
        if (auto s = service.lock()) s->ActivateApp();
    });
}

void FacebookAnalyticsProvider::Resume() {
    if (service_->IsInitialized()) service_->ActivateApp();
}

bool FacebookAnalyticsProvider::SendEvent(const kernel::IEvent* record) {
    using Parameters = platform::AppEventParameters;
    if (!record) return false;
    if (!settings_ || !settings_->areAnalyticsEnabled()) return true;
    if (auto* e = dynamic_cast<const kernel::BusinessEvent*>(record)) {
        service_->LogPurchase(e->Price, e->Currency,
                              Parameters{{"fb_num_items", 1},
                                         {"fb_content_type", e->ItemType},
                                         {"fb_content_id", e->ItemId},
                                         {"fb_currency", e->Currency}});
    } else if (dynamic_cast<const kernel::DesignEvent*>(record)) {
        return false;
    } else if (auto* e = dynamic_cast<const kernel::ResourceEvent*>(record)) {
        if (!IsKnownOperation(e->OperationType)) return false;
        if (IsPremiumSpend(*e, staticModel_ ? staticModel_() : nullptr))
            service_->LogAppEvent("fb_mobile_spent_credits", static_cast<float>(e->ResourceAmount),
                                  Parameters{{"fb_content_type", e->ItemType}, {"fb_content_id", e->ItemId}});
    } else if (auto* e = dynamic_cast<const kernel::LevelAchievedEvent*>(record)) {
        service_->LogAppEvent("fb_mobile_level_achieved", std::nullopt, Parameters{{"fb_level", e->level}});
    } else if (dynamic_cast<const kernel::CompleteRegistrationEvent*>(record)) {
        service_->LogAppEvent("fb_mobile_complete_registration", std::nullopt, Parameters{});
    } else if (auto* e = dynamic_cast<const kernel::TutorialCompletionEvent*>(record)) {
        service_->LogAppEvent("fb_mobile_tutorial_completion", std::nullopt,
                              Parameters{{"fb_success", e->success ? 1 : 0}, {"fb_content_id", e->tutorialId}});
    } else if (auto* e = dynamic_cast<const kernel::CheckoutInitiatedEvent*>(record)) {
        service_->LogAppEvent("fb_mobile_initiated_checkout", e->price,
                              Parameters{{"fb_num_items", 1},
                                         {"fb_content_type", e->itemType},
                                         {"fb_content_id", e->itemId},
                                         {"fb_currency", e->currency},
                                         {"fb_payment_info_available", e->isPaymentInfoAvailable ? 1 : 0}});
    } else if (auto* e = dynamic_cast<const kernel::RateEvent*>(record)) {
        service_->LogAppEvent("fb_mobile_rate", e->ratingValue,
                              Parameters{{"fb_content_type", e->contentType},
                                         {"fb_content_id", e->contentId},
                                         {"fb_max_rating_value", e->maxRatingValue}});
    } else if (auto* e = dynamic_cast<const kernel::AchievementUnlockedEvent*>(record)) {
        service_->LogAppEvent("fb_mobile_achievement_unlocked", std::nullopt,
                              Parameters{{"fb_description", e->description}});
    }
    return true;
}

}  // namespace services
