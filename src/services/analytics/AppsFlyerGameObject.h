#pragma once
// The scene component the attribution service calls back with conversion and
// app-open attribution data. Each callback goes to the service's own log
// ("didReceiveConversionData", "didReceiveConversionDataWithError",
// "onAppOpenAttribution", "onAppOpenAttributionFailure"); the data is read
// into a key-value map and dropped: the game takes no decision on it.
#include <map>
#include <memory>
#include <string>

#include "kernel/di/DiContainer.h"
#include "platform/analytics/AttributionService.h"

namespace services {

class AppsFlyerGameObject : public platform::IConversionDataListener, public kernel::IInjectable {
public:
    // The attribution service, when one is bound.
    void Inject(kernel::DiContainer& container) override;

    void OnConversionData(const std::string& conversionData) override;
    void OnConversionDataFail(const std::string& error) override;
    void OnAppOpenAttribution(const std::string& attributionData) override;
    void OnAppOpenAttributionFailure(const std::string& error) override;

    // The members of a JSON object text, each value as text; empty for anything else.
    static std::map<std::string, std::string> ParseAttributionData(const std::string& data);

    std::shared_ptr<platform::IAttributionService> service;

private:
    void LogToService(const std::string& method, const std::string& text);
};

}  // namespace services
