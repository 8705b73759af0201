/*
 * Drives a store purchase from request to final result, repeating failed attempts, and reports
 * each stage to analytics. Purchase makes the first attempt and starts WaitForPurchase, a routine
 * that watches lastPurchaseResult_ frame by frame, retries on ERROR and finally runs the caller's
 * callback. The methods here only read IN_PROCESS; the attempt itself is made by DoPurchase. The
 * restart manager's minimized check is off from each attempt until the frame after the purchase
 * ends.
 */
#include "services/store/NativeInAppSystem.h"

#include "kernel/scenes/RestartManager.h"
#include "platform/core/Log.h"

namespace services {

using corebase::PURCHASE_RESULT;

void NativeInAppSystem::Inject(kernel::DiContainer& container) {
    if (auto manager = container.TryResolve<kernel::RestartManager>()) restartManager = manager.get();
    analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    // Settings that are already present are kept; the container is asked only when there are none,
    // and Initialize falls back to default ones.
    if (!settings_) settings_ = container.TryResolve<corebase::InAppSettings>();
}

void NativeInAppSystem::Initialize() {
    platform::Log::Info("#InApp# Initialize");
    // The product lists are cleared on the first call only, so a later Initialize keeps what they
    // hold, while the result is reset every time.
    if (!initializedOnce_) {
        initializedOnce_ = true;
        if (!settings_) settings_ = std::make_shared<corebase::InAppSettings>();
        nativeInApps_.clear();
        nativeSubcriptions_.clear();
    }
    lastPurchaseResult_ = PURCHASE_RESULT::ERROR;
}

void NativeInAppSystem::RequestInAppsData() {
    platform::Log::Info("#InApp# RequestInAppsData");
    areNativeInAppsLoaded_ = false;
}

platform::Routine NativeInAppSystem::RetryRequestInAppsData(float seconds) {
    co_await platform::WaitSeconds(seconds);
    RequestInAppsData();
}

void NativeInAppSystem::SendDesignEvent(const std::string& step, const std::string& sku, bool withTries) {
    if (!analyticsProvider) return;
    std::map<std::string, std::string> parameters{{"sku", sku}};
    if (withTries) parameters["tries"] = std::to_string(tries_);
    kernel::DesignEvent event(sku, parameters, std::vector<std::string>{"InApps", "Client", step});
    analyticsProvider->SendEvent(&event);
}

void NativeInAppSystem::SendError(const std::string& name, kernel::ErrorEvent::ESeverity severity,
                                  const std::string& message) {
    if (!analyticsProvider) return;
    kernel::ErrorEvent event(name, severity, message);
    analyticsProvider->SendEvent(&event);
}

void NativeInAppSystem::Purchase(const std::string& sku, OnPurchase callback) {
    // A dropped request leaves the running purchase's callback, SKU and try count untouched, and
    // its own callback never runs.
    if (lastPurchaseResult_ == PURCHASE_RESULT::IN_PROCESS) {
        platform::Log::Warning("#InApp# A store purchase is running; the purchase of " + sku + " is dropped");
        return;
    }
    SendDesignEvent("Start", sku);
    callback_ = std::move(callback);
    // The count must be zero before ForcePurchase, which raises it to 1 for the first attempt.
    tries_ = 0;
    retryDelay_ = settings_ ? settings_->initialRetryDelay : 1;
    sku_ = sku;
    ForcePurchase(sku_);
    // An earlier wait routine is stopped first, so that two of them never watch the same result
    // and compete for the one callback.
    StopRoutine(waitRoutine_);
    waitRoutine_ = StartRoutine(WaitForPurchase());
}

void NativeInAppSystem::ForcePurchase(const std::string& productId) {
    ++tries_;
    // Set before the store is asked, and again on every retry.
    if (auto* manager = restartManager.Get()) manager->isMinimizedCheckDisabled = true;
    SendDesignEvent("Try", productId, true);
    DoPurchase(productId);
}

platform::Routine NativeInAppSystem::WaitForPurchase() {
    const int maxTries = settings_ ? settings_->maxPurchaseTries : 1;
    for (;;) {
        while (lastPurchaseResult_ == PURCHASE_RESULT::IN_PROCESS) co_await platform::NextFrame();
        // The first attempt has already been counted, so the limit applies to the repeats. With
        // maxTries 3, errors at tries_ 1, 2 and 3 each start another attempt, and the error at 4
        // ends the loop, after four attempts. CANCEL and SUCCESS leave at once.
        if (lastPurchaseResult_ == PURCHASE_RESULT::ERROR && tries_ <= maxTries) {
            ForcePurchase(sku_);  // at once, without a delay
            continue;
        }
        break;
    }
    switch (lastPurchaseResult_) {
        case PURCHASE_RESULT::ERROR: SendDesignEvent("Failed", sku_); break;
        case PURCHASE_RESULT::SUCCESS: SendDesignEvent("Success", sku_); break;
        case PURCHASE_RESULT::CANCEL: SendDesignEvent("Canceled", sku_); break;
        default: SendDesignEvent("Unavailable", sku_); break;
    }
    // Scheduled before the callback runs, but it acts a frame later, when a purchase started by
    // that callback can already be seen.
    StartRoutine(EnableMinimizedCheckNextFrame());
    // The callback may start the next purchase, which starts its own routine.
    waitRoutine_.Reset();
    if (auto callback = std::move(callback_)) {
        callback_ = nullptr;
        callback(lastPurchaseResult_);
    }
}

platform::Routine NativeInAppSystem::EnableMinimizedCheckNextFrame() {
    co_await platform::NextFrame();
    auto* manager = restartManager.Get();
    // If another purchase is in process by now, the check stays off, and that purchase's own
    // ending turns it back on.
    if (manager && lastPurchaseResult_ != PURCHASE_RESULT::IN_PROCESS) manager->isMinimizedCheckDisabled = false;
}

}  // namespace services
