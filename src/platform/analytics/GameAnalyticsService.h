#pragma once
// The game-analytics service, as the game's analytics provider uses its SDK:
// start it, read and overwrite the resource currencies registered in its
// settings, and report design, business, resource and error events.
//
// LocalGameAnalyticsService is the one this build has: it sends nothing and
// hands every call to a call sink instead (the data folder's
// "analytics/game_analytics.jsonl" in a run, a RecordingAnalyticsCalls in
// tests). Its lines:
//   {"call":"Initialize","resourceCurrencies":["gems","ancient_seeds"]}
//   {"call":"SetResourceCurrencies","resourceCurrencies":["gems","goldcoins"]}
//   {"call":"NewDesignEvent","eventId":"InApps:Client:Start:pack_1"}            ("value" when given)
//   {"call":"NewBusinessEvent","store":"android","currency":"USD","amount":499,"itemType":"IAP",
//    "itemId":"pack_1","cartType":"SHOP","receipt":"","signature":""}
//   {"call":"NewResourceEvent","flow":"Sink","currency":"gems","amount":50,"itemType":"IAP","itemId":"pack_1"}
//   {"call":"NewErrorEvent","severity":"Error","message":"..."}
#include <memory>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsCallSink.h"

namespace platform {

enum class GameAnalyticsResourceFlow { Source, Sink };
enum class GameAnalyticsErrorSeverity { Debug, Info, Warning, Error, Critical };

const char* GameAnalyticsResourceFlowName(GameAnalyticsResourceFlow flow);
const char* GameAnalyticsErrorSeverityName(GameAnalyticsErrorSeverity severity);

class IGameAnalyticsService {
public:
    virtual ~IGameAnalyticsService() = default;
    virtual void Initialize() = 0;
    // The resource currencies of the SDK's settings, in their order.
    virtual std::vector<std::string> ResourceCurrencies() const = 0;
    virtual void SetResourceCurrencies(std::vector<std::string> currencies) = 0;
    virtual void NewDesignEvent(const std::string& eventId) = 0;
    virtual void NewDesignEvent(const std::string& eventId, float value) = 0;
    // A purchase in the Android store; `amount` in whole cents of `currency`.
    virtual void NewAndroidStoreBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                              const std::string& itemId, const std::string& cartType,
                                              const std::string& receipt, const std::string& signature) = 0;
    virtual void NewResourceEvent(GameAnalyticsResourceFlow flow, const std::string& currency, int amount,
                                  const std::string& itemType, const std::string& itemId) = 0;
    virtual void NewErrorEvent(GameAnalyticsErrorSeverity severity, const std::string& message) = 0;
};

class LocalGameAnalyticsService : public IGameAnalyticsService {
public:
    static constexpr const char* kJournalName = "game_analytics";

    // `resourceCurrencies`: the currencies the SDK's settings register.
    LocalGameAnalyticsService(std::shared_ptr<IAnalyticsCallSink> calls, std::vector<std::string> resourceCurrencies);

    void Initialize() override;
    std::vector<std::string> ResourceCurrencies() const override { return currencies_; }
    void SetResourceCurrencies(std::vector<std::string> currencies) override;
    void NewDesignEvent(const std::string& eventId) override;
    void NewDesignEvent(const std::string& eventId, float value) override;
    void NewAndroidStoreBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                                      const std::string& itemId, const std::string& cartType,
                                      const std::string& receipt, const std::string& signature) override;
    void NewResourceEvent(GameAnalyticsResourceFlow flow, const std::string& currency, int amount,
                          const std::string& itemType, const std::string& itemId) override;
    void NewErrorEvent(GameAnalyticsErrorSeverity severity, const std::string& message) override;

    bool initialized() const { return initialized_; }

private:
    std::shared_ptr<IAnalyticsCallSink> calls_;
    std::vector<std::string> currencies_;
    bool initialized_ = false;
};

}  // namespace platform
