/*
 * Records game-analytics calls as JSON objects in the shared sink, turning enums into names and
 * floats into short decimals. The service remembers the resource currencies and whether it was
 * initialised; neither restricts which events are recorded. Currencies reach the sink when the
 * service is initialised and again whenever they are replaced.
 */
#include "platform/analytics/GameAnalyticsService.h"

#include <nlohmann/json.hpp>

namespace platform {

const char* GameAnalyticsResourceFlowName(GameAnalyticsResourceFlow flow) {
    // Source is the only value tested, so anything else is named "Sink".
    return flow == GameAnalyticsResourceFlow::Source ? "Source" : "Sink";
}

const char* GameAnalyticsErrorSeverityName(GameAnalyticsErrorSeverity severity) {
    switch (severity) {
        case GameAnalyticsErrorSeverity::Debug: return "Debug";
        case GameAnalyticsErrorSeverity::Info: return "Info";
        case GameAnalyticsErrorSeverity::Warning: return "Warning";
        case GameAnalyticsErrorSeverity::Error: return "Error";
        case GameAnalyticsErrorSeverity::Critical: return "Critical";
    }
    // Reached only by a value outside the listed severities, which C++ lets a cast produce; it is
    // then reported as an error.
    return "Error";
}

// Takes over both arguments without recording anything; the currencies first appear in the
// Initialize line.
LocalGameAnalyticsService::LocalGameAnalyticsService(std::shared_ptr<IAnalyticsCallSink> calls,
                                                     std::vector<std::string> resourceCurrencies)
    : calls_(std::move(calls)), currencies_(std::move(resourceCurrencies)) {}

void LocalGameAnalyticsService::Initialize() {
    // Nothing guards against a second call, which records another line with the currencies held at
    // that time.
    initialized_ = true;
    calls_->Record({{"call", "Initialize"}, {"resourceCurrencies", currencies_}});
}

void LocalGameAnalyticsService::SetResourceCurrencies(std::vector<std::string> currencies) {
    // The new list replaces the old one whole, with no merging. The record below must read the
    // member, since the parameter has been moved from.
    currencies_ = std::move(currencies);
    calls_->Record({{"call", "SetResourceCurrencies"}, {"resourceCurrencies", currencies_}});
}

// This form writes no "value" member, which keeps an event without a value distinct from one whose
// value is 0.
void LocalGameAnalyticsService::NewDesignEvent(const std::string& eventId) {
    calls_->Record({{"call", "NewDesignEvent"}, {"eventId", eventId}});
}

// The value is converted so that 0.1f appears as 0.1; one that is not finite is written as null.
void LocalGameAnalyticsService::NewDesignEvent(const std::string& eventId, float value) {
    calls_->Record({{"call", "NewDesignEvent"}, {"eventId", eventId}, {"value", AnalyticsJsonNumber(value)}});
}

void LocalGameAnalyticsService::NewAndroidStoreBusinessEvent(const std::string& currency, int amount,
                                                             const std::string& itemType, const std::string& itemId,
                                                             const std::string& cartType, const std::string& receipt,
                                                             const std::string& signature) {
    // The operation is recorded as "NewBusinessEvent" with the store as a separate member, so a
    // search by this method's own name finds nothing. Receipt and signature are passed to the sink
    // in full.
    calls_->Record({{"call", "NewBusinessEvent"},
                    {"store", "android"},
                    {"currency", currency},
                    {"amount", amount},
                    {"itemType", itemType},
                    {"itemId", itemId},
                    {"cartType", cartType},
                    {"receipt", receipt},
                    {"signature", signature}});
}

void LocalGameAnalyticsService::NewResourceEvent(GameAnalyticsResourceFlow flow, const std::string& currency,
                                                 int amount, const std::string& itemType, const std::string& itemId) {
    // The amount is written exactly as given, with no sign change for a sink; the direction is
    // carried by "flow" alone. Currency is not compared with the configured list, so an unlisted
    // one is recorded too.
    calls_->Record({{"call", "NewResourceEvent"},
                    {"flow", GameAnalyticsResourceFlowName(flow)},
                    {"currency", currency},
                    {"amount", amount},
                    {"itemType", itemType},
                    {"itemId", itemId}});
}

void LocalGameAnalyticsService::NewErrorEvent(GameAnalyticsErrorSeverity severity, const std::string& message) {
    // Severity is stored by name, so reordering the enum's values does not alter what recorded
    // lines say.
    calls_->Record({{"call", "NewErrorEvent"}, {"severity", GameAnalyticsErrorSeverityName(severity)}, {"message", message}});
}

}  // namespace platform
