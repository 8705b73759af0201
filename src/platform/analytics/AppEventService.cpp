/*
 * Records the app-event calls a game makes as ordered JSON objects in the shared call sink. Typed
 * parameters are converted on the way, and floats go through AnalyticsJsonNumber to keep their
 * short decimal form. No call here checks that initialisation has happened.
 */
#include "platform/analytics/AppEventService.h"

#include <nlohmann/json.hpp>

namespace platform {

namespace {

nlohmann::ordered_json ParametersJson(const AppEventParameters& parameters) {
    // Starts as an explicit object so that no parameters are written as {} and not null. A
    // repeated key keeps its first position and takes the last value.
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        // The stored type picks the JSON type: int 1 is written 1, float 50 is written 50.0, and
        // what remains is text.
        if (const int* i = std::get_if<int>(&value))
            out[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            out[key] = AnalyticsJsonNumber(*f);
        else
            out[key] = std::get<std::string>(value);
    }
    return out;
}

}  // namespace

void LocalAppEventService::Init(std::function<void()> onInitComplete) {
    calls_->Record({{"call", "Init"}});
    // Set before the action runs, so the action already sees IsInitialized() as true, and calls it
    // makes are recorded after the Init line.
    initialized_ = true;
    if (onInitComplete) onInitComplete();
}

void LocalAppEventService::ActivateApp() { calls_->Record({{"call", "ActivateApp"}}); }

void LocalAppEventService::LogPurchase(float amount, const std::string& currency,
                                       const AppEventParameters& parameters) {
    calls_->Record({{"call", "LogPurchase"},
                    {"amount", AnalyticsJsonNumber(amount)},
                    {"currency", currency},
                    {"parameters", ParametersJson(parameters)}});
}

void LocalAppEventService::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                       const AppEventParameters& parameters) {
    nlohmann::ordered_json call = {{"call", "LogAppEvent"}, {"name", name}};
    // An absent value leaves the member out, while a given 0 is written as 0.0. It is added before
    // the parameters because ordered_json keeps insertion order.
    if (valueToSum) call["valueToSum"] = AnalyticsJsonNumber(*valueToSum);
    call["parameters"] = ParametersJson(parameters);
    calls_->Record(call);
}

}  // namespace platform
