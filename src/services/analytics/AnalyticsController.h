#pragma once
// The analytics hub: the one IAnalyticsProvider every component reports to.
// It hands each record to the game-analytics provider and, unless it is a
// design record, to the app-event and attribution providers, and answers
// whether all that received it accepted it. The console provider is
// initialised and given the user id with the others, but no records.
//
// With the game's secret redactor, every record is first copied with its
// texts redacted (see server::SecretRedactor::RedactRecord): no provider sees
// the session, the signing secret, a receipt or a push token.
//
//   auto hub = std::make_shared<AnalyticsController>(gameAnalytics, facebook, appsFlyer, console, redactor);
//   hub->Initialize();
//   hub->SendEvent(&record);
#include <memory>
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"

namespace server {
class SecretRedactor;
}

namespace services {

class AnalyticsController : public kernel::IAnalyticsProvider {
public:
    static constexpr const char* kPausingLine = "#Analytics# Pausing analytics while the game is on the background.";
    static constexpr const char* kResumingLine = "#Analytics# Resuming analytics after coming from background.";

    AnalyticsController(std::shared_ptr<kernel::IAnalyticsProvider> gameAnalytics,
                        std::shared_ptr<kernel::IAnalyticsProvider> facebookAnalytics,
                        std::shared_ptr<kernel::IAnalyticsProvider> appsFlyerAnalytics,
                        std::shared_ptr<kernel::IAnalyticsProvider> editorAnalytics,
                        std::shared_ptr<const server::SecretRedactor> redactor = nullptr);

    // Each of these goes to the game-analytics, app-event, attribution and
    // console providers, in this order.
    void Initialize() override;
    void SetUserId(const std::string& userId) override;
    void SetCurrencyCode(const std::string& currencyCode) override;
    void Pause() override;
    void Resume() override;
    // The game's return from the background resumes the providers; its going
    // there pauses nothing. No bus subscription leads here yet.
    void OnGameReturnsFromBackground() { Resume(); }
    void OnGameGoesToBackground() {}

    // False for no record; otherwise true when every provider that received it accepted it.
    bool SendEvent(const kernel::IEvent* record) override;
    // The record to that one provider, whatever its kind; its answer.
    bool SendEventToFacebook(const kernel::IEvent* record);
    bool SendEventToAppsFlyer(const kernel::IEvent* record);

private:
    template <typename Call>
    void ForEachProvider(Call call);
    template <typename Send>
    bool Redacted(const kernel::IEvent* record, Send send);

    std::shared_ptr<kernel::IAnalyticsProvider> gameAnalytics_, facebookAnalytics_, appsFlyerAnalytics_,
        editorAnalytics_;
    std::shared_ptr<const server::SecretRedactor> redactor_;
};

}  // namespace services
