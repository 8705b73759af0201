#pragma once
// The native store layer's common part: the catalogue, one store purchase at
// a time with a bounded number of immediate retries, the receipt and
// signature of the last purchase, and its "InApps"/"Client" design events
// ("Start", "Try" with "tries", then one of "Success", "Failed", "Canceled",
// "Unavailable"). The concrete layer talks to the store: `DoPurchase` starts a
// store purchase and sets `lastPurchaseResult` (IN_PROCESS while the store
// dialog runs), and the store's answers set it again.
//
// A purchase is watched by one frame routine: while IN_PROCESS it waits a
// frame; on ERROR it tries again at once while the tries are at most
// `maxPurchaseTries`; otherwise it ends, and the callback gets the result.
// While a purchase runs, coming back from the store dialog restarts nothing
// (the restart manager's minimized check is off until a frame after the end).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/INativeInAppSystem.h"
#include "data/InAppSettings.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kernel {
class RestartManager;
}

namespace services {

class NativeInAppSystem : public platform::Component, public corebase::INativeInAppSystem, public kernel::IInjectable {
public:
    platform::Ref<kernel::RestartManager> restartManager;
    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider;

    void Inject(kernel::DiContainer& container) override;

    std::shared_ptr<corebase::InAppSettings> settings() const override { return settings_; }
    const std::map<std::string, corebase::NativeInApp>& nativeInApps() const override { return nativeInApps_; }
    const std::map<std::string, std::shared_ptr<corebase::INativeSubscription>>& nativeSubcriptions()
        const override {
        return nativeSubcriptions_;
    }
    bool areNativeInAppsLoaded() const override { return areNativeInAppsLoaded_; }
    corebase::PURCHASE_RESULT lastPurchaseResult() const override { return lastPurchaseResult_; }
    const std::string& receipt() const override { return receipt_; }
    const std::string& signature() const override { return signature_; }
    bool isTestAccount() const override { return isTestAccount_; }
    // The store's product ids, in its catalogue's order, once it is loaded.
    const std::vector<std::string>& Skus() const override { return skus_; }

    void Purchase(const std::string& sku, OnPurchase callback) override;
    // Logs "#InApp# Initialize"; the result is ERROR until a purchase.
    void Initialize() override;
    void RequestInAppsData() override;
    // Asks for the catalogue again after the given seconds (start it as a routine).
    platform::Routine RetryRequestInAppsData(float seconds);
    virtual bool HasPurchased(const std::string& sku) = 0;

    int tries() const { return tries_; }
    float retryDelay() const { return retryDelay_; }

protected:
    virtual void DoPurchase(const std::string& productId) = 0;
    void SendDesignEvent(const std::string& step, const std::string& sku, bool withTries = false);
    void SendError(const std::string& name, kernel::ErrorEvent::ESeverity severity, const std::string& message);

    std::shared_ptr<corebase::InAppSettings> settings_;
    std::map<std::string, corebase::NativeInApp> nativeInApps_;
    std::map<std::string, std::shared_ptr<corebase::INativeSubscription>> nativeSubcriptions_;
    bool areNativeInAppsLoaded_ = false;
    corebase::PURCHASE_RESULT lastPurchaseResult_ = corebase::PURCHASE_RESULT::ERROR;
    std::string receipt_, signature_;
    bool isTestAccount_ = false;
    std::vector<std::string> skus_;
    std::string sku_;  // of the running purchase

private:
    // One attempt: the try counted, the minimized check off, the store asked.
    void ForcePurchase(const std::string& productId);
    platform::Routine WaitForPurchase();
    platform::Routine EnableMinimizedCheckNextFrame();

    int tries_ = 0;
    float retryDelay_ = 0;
    bool initializedOnce_ = false;
    platform::RoutineHandle waitRoutine_;
    OnPurchase callback_;
};

}  // namespace services
