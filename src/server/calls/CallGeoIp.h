#pragma once
// The player's country, from a geo-IP web service that answers, for the
// caller's address, a JSON object of texts. The last good reply is kept in the
// preference "geoip_data", so a later start answers at once from it and the
// fresh lookup only refreshes the stored text for the start after.
//
// Scene component; scene field "geoIpURL" (the service's JSON endpoint; when
// empty, "geoip" at the game server's base address).
#include <memory>
#include <string>

#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonFwd.h"
#include "platform/device/PreferenceStore.h"
#include "platform/net/HttpTransport.h"
#include "platform/scene/Component.h"
#include "server/calls/ICallGeoIp.h"

namespace server {

class CoreServerSettings;

class CallGeoIp : public platform::Component, public ICallGeoIp, public kernel::IInjectable {
public:
    static constexpr const char* kPreferenceKey = "geoip_data";
    static constexpr const char* kNoData = "-";

    std::string geoIpURL;
    std::shared_ptr<platform::IHttpTransport> transport;
    std::shared_ptr<platform::IPreferenceStore> preferences;
    std::shared_ptr<kernel::IJsonSystem> json;
    std::shared_ptr<kernel::IAnalyticsProvider> _analyticsProvider;
    std::shared_ptr<CoreServerSettings> settings;
    double timeoutSeconds = 30;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnDestroy() override;

    const GeoIpResult& geoData() const override { return geoData_; }
    void Localize(OnAnswer onAnswer, OnFailure onFailure) override;
    // The endpoint asked: geoIpURL, else "geoip" at the game server's base address.
    std::string EndpointURL() const;

private:
    platform::Routine Lookup(OnAnswer onAnswer, OnFailure onFailure);

    GeoIpResult geoData_;
    std::shared_ptr<platform::HttpOperation> inFlight_;
};

}  // namespace server
