/*
 * Looks up geographic data for the client over HTTP and keeps the last good reply in the
 * preference store. Localize answers from the stored text when it can be read, then starts the
 * Lookup routine in either case, so a stored answer is still refreshed for next time. Inject must
 * come first, since Localize needs the transport and the JSON system. The request in progress is
 * held in inFlight_, which lets OnDestroy cancel it.
 */
#include "server/calls/CallGeoIp.h"

#include <stdexcept>

#include "kernel/json/IJsonSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/core/Routine.h"
#include "platform/scene/SceneFields.h"
#include "server/CoreServerSettings.h"

namespace server {

void CallGeoIp::Deserialize(platform::SceneFields& fields) { geoIpURL = fields.String("geoIpURL", geoIpURL); }

void CallGeoIp::Inject(kernel::DiContainer& container) {
    transport = container.TryResolve<platform::IHttpTransport>();
    preferences = container.TryResolve<platform::IPreferenceStore>();
    json = container.TryResolve<kernel::IJsonSystem>();
    _analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    settings = container.TryResolve<CoreServerSettings>();
    // Without settings, timeoutSeconds keeps the value it already had.
    if (settings) timeoutSeconds = settings->requestTimeoutSeconds();
}

void CallGeoIp::OnDestroy() {
    if (inFlight_ && transport) transport->Cancel(inFlight_);
    inFlight_.reset();
}

std::string CallGeoIp::EndpointURL() const {
    // A configured geoIpURL wins over the derived one; without settings it is returned even if
    // empty.
    if (!geoIpURL.empty() || !settings) return geoIpURL;
    // The server URL is the base address followed by the entry point and ".php/".
    std::string url = settings->serverURL();
    std::string suffix = settings->_entryPoint + ".php/";
    // With entry point "main", a server URL of base + "main.php/" becomes base + "geoip". A URL
    // without that ending is kept whole and "geoip" is appended.
    if (url.size() >= suffix.size() && url.compare(url.size() - suffix.size(), suffix.size(), suffix) == 0)
        url.resize(url.size() - suffix.size());
    return url + "geoip";
}

void CallGeoIp::Localize(OnAnswer onAnswer, OnFailure onFailure) {
    if (!transport || !json)
        return platform::Misuse("CallGeoIp::Localize: inject the HTTP transport and the JSON system first");
    // PopulateObject merges into the object, so values from an earlier lookup must be cleared
    // first.
    geoData_ = GeoIpResult{};
    std::string stored = preferences ? preferences->GetString(kPreferenceKey, kNoData) : kNoData;
    if (stored != kNoData) {
        platform::Log::Info("GEO IP CACHED!");
        if (json->PopulateObject(stored, geoData_)) {
            if (onAnswer) onAnswer(geoData_);
            // Emptying both actions makes the lookup below silent: the caller is answered once,
            // and a failed refresh is not reported to it. If the stored text cannot be read, both
            // stay set and the network reply decides.
            onAnswer = nullptr;
            onFailure = nullptr;
        }
    }
    StartRoutine(Lookup(std::move(onAnswer), std::move(onFailure)));
}

platform::Routine CallGeoIp::Lookup(OnAnswer onAnswer, OnFailure onFailure) {
    platform::Log::Info("#networking# Calling geo ip...");
    auto op = transport->Send(platform::HttpRequest::Get(EndpointURL(), timeoutSeconds));
    // op itself stays in the routine, so the response remains valid after inFlight_ is reset.
    inFlight_ = op;
    // Named, not a temporary of the co_await expression (see Routine.h).
    platform::WaitUntilAwaiter replied = platform::WaitUntil([op] { return op->isDone(); });
    co_await replied;
    inFlight_.reset();
    const platform::HttpResponse& response = op->response();
    platform::Log::Info("#networking# Geo ip result: " + response.body);

    if (response.transportError || response.status != 200) {
        if (onFailure) onFailure();
        co_return;
    }
    // Parsed into a temporary first, so an unreadable reply neither replaces the stored text nor
    // touches geoData_.
    if (!json->DeserializeObject<GeoIpResult>(response.body)) {
        if (onFailure) {
            kernel::ErrorEvent record("GEOIP_FAILED", kernel::ErrorEvent::ESeverity::Error, "Failed to get Geo IP");
            if (_analyticsProvider) _analyticsProvider->SendEvent(&record);
            onFailure();
        }
        co_return;
    }
    if (preferences) preferences->SetString(kPreferenceKey, response.body);
    // Empty when the stored answer was already given; geoData_ then keeps those values and the new
    // reply is only stored.
    if (onAnswer) {
        json->PopulateObject(response.body, geoData_);
        onAnswer(geoData_);
    }
}

}  // namespace server
