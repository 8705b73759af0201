#pragma once
// The analytics hub's provider for the game-analytics service: design,
// business, resource, error and video records become the service's design,
// business, resource and error events; every other kind is accepted and
// dropped. Nothing is sent while the settings switch analytics off. It also
// cleans the resource currencies the service's settings register, so that
// registration and reports use the same names.
//
// Record to event:
//   design    design event "<category>:...:<name>", with the value when there is one
//   business  business event of the Android store, the price in whole cents (rounded)
//   resource  resource event, Addition a source and Substraction a sink, the
//             currency with every character but a-z and A-Z removed
//   error     error event of the same severity with the message (cut to 8191
//             characters when longer than 8192)
//   video     design event "<action>[:<provider>]:<zone or Statistics>:<name>"
#include <memory>
#include <optional>
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"
#include "platform/analytics/GameAnalyticsService.h"
#include "services/analytics/AnalyticsSettings.h"

namespace services {

class GameAnalyticsProvider : public kernel::IAnalyticsProvider {
public:
    static constexpr size_t kMaxErrorMessageLength = 8192;

    GameAnalyticsProvider(std::shared_ptr<const AnalyticsSettings> settings,
                          std::shared_ptr<platform::IGameAnalyticsService> service);

    // Starts the service, then cleans its registered resource currencies.
    void Initialize() override;
    void SetUserId(const std::string&) override {}
    void SetCurrencyCode(const std::string&) override {}
    void Pause() override {}
    void Resume() override {}
    // False for no record and for one whose operation or action is not a
    // defined one; true otherwise, sent or not.
    bool SendEvent(const kernel::IEvent* record) override;

    // One rule names a resource at the service, for the currencies the SDK's
    // settings register and for every resource record alike: an id that
    // holds at least one letter a to z or A to Z is valid and used as it is
    // ("characters_currency", "ancient_seeds"); any other id is replaced by
    // its letters (GenerateValidResourceId: "123" gives the empty text).
    static bool IsValidResourceId(const std::string& id);
    static std::string GenerateValidResourceId(const std::string& id);
    // The name the service knows the resource by, under that rule.
    static std::string ServiceResourceId(const std::string& id);
    // Each category followed by ":", then the name.
    static std::string GenerateDesignEventName(const kernel::DesignEvent& record);
    // Addition is a source, Substraction a sink; none for any other number.
    static std::optional<platform::GameAnalyticsResourceFlow> ToFlowType(kernel::ResourceEvent::EType operation);
    // The service's severity of the same name; error for any other number.
    static platform::GameAnalyticsErrorSeverity ToErrorSeverity(kernel::ErrorEvent::ESeverity severity);
    // The design event name of a video record; none for an action that is not a defined one.
    static std::optional<std::string> GenerateVideoEventName(const kernel::VideoAdEvent& record);
    // Whole cents of a price, rounded to the nearest cent; none when out of range.
    static std::optional<int> ToCents(float price);
    // The first 8191 characters of a message longer than 8192 characters, else the message.
    static std::string ShortenedErrorMessage(const std::string& message);

private:
    bool Send(const kernel::BusinessEvent& record);
    bool Send(const kernel::ResourceEvent& record);

    std::shared_ptr<const AnalyticsSettings> settings_;
    std::shared_ptr<platform::IGameAnalyticsService> service_;
};

}  // namespace services
