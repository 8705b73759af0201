#pragma once
// The game's only contact with the phone store: the product catalogue with
// the store's prices, one store purchase at a time, the receipt and signature
// of the last purchase, and the subscriptions. Bound by the purchase services'
// installer to the scene's store layer; the sales and the screens read it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/NativeInApp.h"
#include "data/PurchaseResult.h"

namespace corebase {

struct InAppSettings;

// A subscription as the store tells it; every flag is false when the store
// does not say yes.
class INativeSubscription {
public:
    virtual ~INativeSubscription() = default;
    virtual long long GetPurchaseDate() const = 0;  // Unix seconds; 0 unknown
    virtual bool IsSubscribed() const = 0;
    virtual bool IsExpired() const = 0;
    virtual bool IsCancelled() const = 0;
    virtual bool IsFreeTrial() const = 0;
    virtual bool IsAutoRenewing() const = 0;
    virtual double GetRemainingTime() const = 0;  // seconds
    virtual bool IsIntroductoryPricePeriod() const = 0;
    virtual double GetIntroductoryPricePeriod() const = 0;  // seconds
    virtual int GetIntroductoryPricePeriodCycles() const = 0;
    virtual std::string GetIntroductoryPrice() const = 0;  // empty when none
    virtual long long GetExpireDate() const = 0;           // Unix seconds; 0 unknown
};

class INativeInAppSystem {
public:
    using OnPurchase = std::function<void(PURCHASE_RESULT)>;

    virtual ~INativeInAppSystem() = default;
    virtual std::shared_ptr<InAppSettings> settings() const = 0;
    virtual const std::map<std::string, NativeInApp>& nativeInApps() const = 0;
    virtual const std::map<std::string, std::shared_ptr<INativeSubscription>>& nativeSubcriptions() const = 0;
    virtual bool areNativeInAppsLoaded() const = 0;
    virtual PURCHASE_RESULT lastPurchaseResult() const = 0;
    // Of the last successful purchase.
    virtual const std::string& receipt() const = 0;
    virtual const std::string& signature() const = 0;
    virtual bool isTestAccount() const = 0;
    virtual const std::vector<std::string>& Skus() const = 0;
    virtual void Initialize() = 0;
    virtual void RequestInAppsData() = 0;
    // Dropped without an answer while a purchase is IN_PROCESS.
    virtual void Purchase(const std::string& sku, OnPurchase callback) = 0;

    // The store's transaction of the last successful purchase of that sku
    // stays open until the game has claimed what it bought; this finishes it.
    virtual void FinishTransaction(const std::string& sku) = 0;

    // Asks the store for the transactions the game has not finished (a
    // restore); `done` gets whether the store answered and their skus. A
    // layer without a store answers false at once.
    using OnRestore = std::function<void(bool answered, std::vector<std::string> skus)>;
    virtual void RestorePurchases(OnRestore done) {
        if (done) done(false, {});
    }

    // The catalogue entry of that sku; null when the store does not offer it.
    const NativeInApp* Find(const std::string& sku) const {
        auto it = nativeInApps().find(sku);
        return it == nativeInApps().end() ? nullptr : &it->second;
    }
};

}  // namespace corebase
