/*
 * Receives the attribution service's callbacks and writes each one to that service's log, parsing
 * the successful payloads as JSON.
 */
#include "services/analytics/AppsFlyerGameObject.h"

#include <nlohmann/json.hpp>

namespace services {

void AppsFlyerGameObject::Inject(kernel::DiContainer& container) {
    service = container.TryResolve<platform::IAttributionService>();
}

void AppsFlyerGameObject::OnConversionData(const std::string& conversionData) {
    LogToService("didReceiveConversionData", conversionData);
    ParseAttributionData(conversionData);
}

void AppsFlyerGameObject::OnConversionDataFail(const std::string& error) {
    LogToService("didReceiveConversionDataWithError", error);
}

void AppsFlyerGameObject::OnAppOpenAttribution(const std::string& attributionData) {
    LogToService("onAppOpenAttribution", attributionData);
    ParseAttributionData(attributionData);
}

void AppsFlyerGameObject::OnAppOpenAttributionFailure(const std::string& error) {
    LogToService("onAppOpenAttributionFailure", error);
}

std::map<std::string, std::string> AppsFlyerGameObject::ParseAttributionData(const std::string& data) {
    std::map<std::string, std::string> out;
    // With exceptions turned off, malformed text yields a discarded value, which is not an object,
    // so bad JSON and arrays or bare values leave through the same test.
    auto json = nlohmann::json::parse(data, nullptr, false);
    if (!json.is_object()) return out;
    // Strings are taken raw because dump() would keep their quotes; other values become JSON text,
    // so true gives "true" and null gives "null".
    for (const auto& [key, value] : json.items()) out[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return out;
}

void AppsFlyerGameObject::LogToService(const std::string& method, const std::string& text) {
    // Without a bound service the callbacks are silently ignored.
    if (service) service->Log(method, text);
}

}  // namespace services
