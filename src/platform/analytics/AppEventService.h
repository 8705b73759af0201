#pragma once
// The social network's app-event service, as the game's app-event provider
// uses its SDK: initialise it (with an action once it is ready), report an
// app activation, log purchases and named app events with typed parameters.
//
// LocalAppEventService is the one this build has: it sends nothing and hands
// every call to a call sink instead (the data folder's
// "analytics/app_events.jsonl" in a run, a RecordingAnalyticsCalls in
// tests). Its initialisation completes at once, on the caller's frame, and
// keeps no action afterwards. Its lines (integer parameters are JSON
// integers, single-precision ones JSON numbers with a fraction):
//   {"call":"Init"}
//   {"call":"ActivateApp"}
//   {"call":"LogPurchase","amount":4.99,"currency":"USD","parameters":{"fb_num_items":1,...}}
//   {"call":"LogAppEvent","name":"fb_mobile_spent_credits","valueToSum":50.0,"parameters":{...}}
//                                                           ("valueToSum" only when given)
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/analytics/AnalyticsCallSink.h"

namespace platform {

using AppEventParameter = std::variant<int, float, std::string>;
// Parameters in the order they were added.
using AppEventParameters = std::vector<std::pair<std::string, AppEventParameter>>;

class IAppEventService {
public:
    virtual ~IAppEventService() = default;
    virtual bool IsInitialized() const = 0;
    // `onInitComplete` runs on the main thread once the SDK is ready.
    virtual void Init(std::function<void()> onInitComplete) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const AppEventParameters& parameters) = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                             const AppEventParameters& parameters) = 0;
};

class LocalAppEventService : public IAppEventService {
public:
    static constexpr const char* kJournalName = "app_events";

    explicit LocalAppEventService(std::shared_ptr<IAnalyticsCallSink> calls) : calls_(std::move(calls)) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete) override;
    void ActivateApp() override;
    void LogPurchase(float amount, const std::string& currency, const AppEventParameters& parameters) override;
    void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                     const AppEventParameters& parameters) override;

private:
    std::shared_ptr<IAnalyticsCallSink> calls_;
    bool initialized_ = false;
};

}  // namespace platform
