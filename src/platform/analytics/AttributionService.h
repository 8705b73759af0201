#pragma once
// The install-attribution service, as the game's attribution provider uses
// its SDK: start it with the game's service key, application id and the
// scene component that receives conversion data, start tracking, set the
// customer user id and the currency code, track named events with text
// values, and write to the SDK's own log.
//
// LocalAttributionService is the one this build has: it sends nothing and
// hands every call to a call sink instead (the data folder's
// "analytics/attribution.jsonl" in a run, a RecordingAnalyticsCalls in
// tests). It never writes the service key itself, only whether one was given.
// When tracking starts it reports an organic install to the receiver, once,
// on the caller's frame. Its lines:
//   {"call":"InitSdk","devKeyGiven":true,"appId":"..."}
//   {"call":"StartTracking"}
//   {"call":"SetCustomerUserId","customerUserId":"..."}
//   {"call":"SetCurrencyCode","currencyCode":"EUR"}
//   {"call":"TrackEvent","eventName":"af_purchase","eventValues":{"af_content_type":"IAP",...}}
//   {"call":"Log","method":"didReceiveConversionData","text":"..."}
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/analytics/AnalyticsCallSink.h"

namespace platform {

// The scene component the SDK calls back with attribution data (JSON texts).
class IConversionDataListener : public Component {
public:
    virtual void OnConversionData(const std::string& conversionData) = 0;
    virtual void OnConversionDataFail(const std::string& error) = 0;
    virtual void OnAppOpenAttribution(const std::string& attributionData) = 0;
    virtual void OnAppOpenAttributionFailure(const std::string& error) = 0;
};

// Event values in the order they were added.
using AttributionEventValues = std::vector<std::pair<std::string, std::string>>;

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    // The receiver is held as a handle: once it is destroyed it is called no more.
    virtual void InitSdk(const std::string& devKey, const std::string& appId, Ref<IConversionDataListener> receiver) = 0;
    virtual void StartTracking() = 0;
    virtual void SetCustomerUserId(const std::string& customerUserId) = 0;
    virtual void SetCurrencyCode(const std::string& currencyCode) = 0;
    virtual void TrackEvent(const std::string& eventName, const AttributionEventValues& eventValues) = 0;
    virtual void Log(const std::string& method, const std::string& text) = 0;
};

class LocalAttributionService : public IAttributionService {
public:
    static constexpr const char* kJournalName = "attribution";
    static constexpr const char* kOrganicInstall = R"({"af_status":"Organic"})";

    explicit LocalAttributionService(std::shared_ptr<IAnalyticsCallSink> calls) : calls_(std::move(calls)) {}

    void InitSdk(const std::string& devKey, const std::string& appId, Ref<IConversionDataListener> receiver) override;
    void StartTracking() override;
    void SetCustomerUserId(const std::string& customerUserId) override;
    void SetCurrencyCode(const std::string& currencyCode) override;
    void TrackEvent(const std::string& eventName, const AttributionEventValues& eventValues) override;
    void Log(const std::string& method, const std::string& text) override;

private:
    std::shared_ptr<IAnalyticsCallSink> calls_;
    Ref<IConversionDataListener> receiver_;
    bool conversionReported_ = false;
};

}  // namespace platform
