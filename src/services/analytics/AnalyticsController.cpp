/*
 * Fans analytics calls out to several providers behind one interface. Set-up, user, currency,
 * pause and resume calls reach all four, while events go to a chosen subset. Each event first
 * passes through Redacted, which swaps in a cleaned copy when the redactor can make one.
 */
#include "services/analytics/AnalyticsController.h"

#include "platform/core/Log.h"
#include "server/security/SecretRedactor.h"

namespace services {

// The four providers must not be null, as they are used without a check; the redactor may be.
AnalyticsController::AnalyticsController(std::shared_ptr<kernel::IAnalyticsProvider> gameAnalytics,
                                         std::shared_ptr<kernel::IAnalyticsProvider> facebookAnalytics,
                                         std::shared_ptr<kernel::IAnalyticsProvider> appsFlyerAnalytics,
                                         std::shared_ptr<kernel::IAnalyticsProvider> editorAnalytics,
                                         std::shared_ptr<const server::SecretRedactor> redactor)
    : gameAnalytics_(std::move(gameAnalytics)),
      facebookAnalytics_(std::move(facebookAnalytics)),
      appsFlyerAnalytics_(std::move(appsFlyerAnalytics)),
      editorAnalytics_(std::move(editorAnalytics)),
      redactor_(std::move(redactor)) {}

template <typename Call>
void AnalyticsController::ForEachProvider(Call call) {
    // The list holds the members' addresses, which avoids copying the shared pointers; the double
    // dereference reaches the provider.
    for (auto* provider : {&gameAnalytics_, &facebookAnalytics_, &appsFlyerAnalytics_, &editorAnalytics_})
        call(**provider);
}

void AnalyticsController::Initialize() {
    ForEachProvider([&](kernel::IAnalyticsProvider& p) { p.Initialize(); });
}

void AnalyticsController::SetUserId(const std::string& userId) {
    ForEachProvider([&](kernel::IAnalyticsProvider& p) { p.SetUserId(userId); });
}

void AnalyticsController::SetCurrencyCode(const std::string& currencyCode) {
    ForEachProvider([&](kernel::IAnalyticsProvider& p) { p.SetCurrencyCode(currencyCode); });
}

void AnalyticsController::Pause() {
    platform::Log::Info(kPausingLine);
    ForEachProvider([&](kernel::IAnalyticsProvider& p) { p.Pause(); });
}

void AnalyticsController::Resume() {
    platform::Log::Info(kResumingLine);
    ForEachProvider([&](kernel::IAnalyticsProvider& p) { p.Resume(); });
}

template <typename Send>
bool AnalyticsController::Redacted(const kernel::IEvent* record, Send send) {
    if (!record) return false;
    if (!redactor_) return send(record);
    // A kind the redactor does not know carries no texts it could check; no provider maps it.
    std::unique_ptr<kernel::IEvent> copy = redactor_->RedactRecord(*record);
    // The copy dies when this method returns, so `send` must finish with the record before then.
    return send(copy ? copy.get() : record);
}

bool AnalyticsController::SendEvent(const kernel::IEvent* record) {
    return Redacted(record, [this](const kernel::IEvent* r) {
        const bool gameAnalytics = gameAnalytics_->SendEvent(r);
        // Design events stop at game analytics, and its result alone is returned.
        if (dynamic_cast<const kernel::DesignEvent*>(r)) return gameAnalytics;
        const bool facebook = facebookAnalytics_->SendEvent(r);
        const bool appsFlyer = appsFlyerAnalytics_->SendEvent(r);
        // Each result is taken before they are combined. Chaining the calls with && would skip
        // AppsFlyer whenever Facebook returned false. The editor provider receives no events here.
        return gameAnalytics && facebook && appsFlyer;
    });
}

// Sends to one provider only, but still through the redaction step.
bool AnalyticsController::SendEventToFacebook(const kernel::IEvent* record) {
    return Redacted(record, [this](const kernel::IEvent* r) { return facebookAnalytics_->SendEvent(r); });
}

bool AnalyticsController::SendEventToAppsFlyer(const kernel::IEvent* record) {
    return Redacted(record, [this](const kernel::IEvent* r) { return appsFlyerAnalytics_->SendEvent(r); });
}

}  // namespace services
