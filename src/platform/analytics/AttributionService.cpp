/*
 * Records attribution calls in the sink and stands in for the conversion callback by reporting an
 * organic install. InitSdk must supply a live receiver before StartTracking can deliver that
 * report; the other calls only record.
 */
#include "platform/analytics/AttributionService.h"

#include <nlohmann/json.hpp>

namespace platform {

void LocalAttributionService::InitSdk(const std::string& devKey, const std::string& appId,
                                      Ref<IConversionDataListener> receiver) {
    receiver_ = receiver;
    // The key is reduced to a true or false here, so its text never reaches the sink.
    calls_->Record({{"call", "InitSdk"}, {"devKeyGiven", !devKey.empty()}, {"appId", appId}});
}

void LocalAttributionService::StartTracking() {
    calls_->Record({{"call", "StartTracking"}});
    if (conversionReported_) return;
    // With no live receiver the report stays pending, so a later StartTracking can still deliver
    // it after InitSdk has supplied one.
    if (IConversionDataListener* receiver = receiver_.Get()) {
        // Marked before the callback, so a receiver that calls StartTracking again gets no second
        // report. InitSdk does not reset the flag.
        conversionReported_ = true;
        receiver->OnConversionData(kOrganicInstall);
    }
}

void LocalAttributionService::SetCustomerUserId(const std::string& customerUserId) {
    calls_->Record({{"call", "SetCustomerUserId"}, {"customerUserId", customerUserId}});
}

void LocalAttributionService::SetCurrencyCode(const std::string& currencyCode) {
    calls_->Record({{"call", "SetCurrencyCode"}, {"currencyCode", currencyCode}});
}

void LocalAttributionService::TrackEvent(const std::string& eventName, const AttributionEventValues& eventValues) {
    // An explicit object, so an event without values is written with {} and not null; for a
    // repeated key the last value wins.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : eventValues) values[key] = value;
    calls_->Record({{"call", "TrackEvent"}, {"eventName", eventName}, {"eventValues", values}});
}

void LocalAttributionService::Log(const std::string& method, const std::string& text) {
    calls_->Record({{"call", "Log"}, {"method", method}, {"text", text}});
}

}  // namespace platform
