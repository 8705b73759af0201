#pragma once
// The native store layer over the device's store service (platform
// IStoreService). Its catalogue is the product catalogue asset (product ids
// and types; `productCatalog`, default "IAPProductCatalog"):
//   {"products": [{"id": "com.orchard.gems_1", "type": "Consumable"}, ...]}
// Initialisation asks the store for them; the store's answer fills the
// catalogue once. A successful purchase leaves the store's transaction
// pending: the purchase service finishes it (FinishTransaction) once the game
// server has granted the purchase.
//
//   {"type": "NativeInAppSystemYondra", "productCatalog": "IAPProductCatalog"}
#include <memory>
#include <string>
#include <vector>

#include "platform/store/StoreService.h"
#include "services/store/NativeInAppSystem.h"

namespace server {
class ICallGeoIp;
}

namespace services {

// A subscription's details from the store.
class NativeSubscriptionYondra : public corebase::INativeSubscription {
public:
    explicit NativeSubscriptionYondra(std::optional<platform::StoreSubscriptionInfo> info) : info_(std::move(info)) {}
    long long GetPurchaseDate() const override { return info_ ? info_->purchaseDate : 0; }
    bool IsSubscribed() const override { return Yes(&platform::StoreSubscriptionInfo::subscribed); }
    bool IsExpired() const override { return Yes(&platform::StoreSubscriptionInfo::expired); }
    bool IsCancelled() const override { return Yes(&platform::StoreSubscriptionInfo::cancelled); }
    bool IsFreeTrial() const override { return Yes(&platform::StoreSubscriptionInfo::freeTrial); }
    bool IsAutoRenewing() const override { return Yes(&platform::StoreSubscriptionInfo::autoRenewing); }
    double GetRemainingTime() const override { return info_ ? info_->remainingSeconds : 0; }
    bool IsIntroductoryPricePeriod() const override {
        return Yes(&platform::StoreSubscriptionInfo::introductoryPricePeriod);
    }
    double GetIntroductoryPricePeriod() const override { return info_ ? info_->introductoryPricePeriodSeconds : 0; }
    int GetIntroductoryPricePeriodCycles() const override { return info_ ? info_->introductoryPricePeriodCycles : 0; }
    std::string GetIntroductoryPrice() const override { return info_ ? info_->introductoryPrice : std::string(); }
    long long GetExpireDate() const override { return info_ ? info_->expireDate : 0; }

private:
    bool Yes(std::optional<bool> platform::StoreSubscriptionInfo::*flag) const {
        return info_ && ((*info_).*flag).value_or(false);
    }
    std::optional<platform::StoreSubscriptionInfo> info_;
};

class NativeInAppSystemYondra : public NativeInAppSystem, public platform::IStoreListener {
public:
    static inline const std::vector<std::string> NoStoreCountryCodes{"CN", "IR"};

    std::string productCatalog = "IAPProductCatalog";
    std::shared_ptr<platform::IStoreService> store;
    std::shared_ptr<server::ICallGeoIp> geoIp;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void OnDestroy() override;

    void Initialize() override;
    bool HasPurchased(const std::string& sku) override;
    void FinishTransaction(const std::string& sku) override;
    // The store offers its open transactions again; they stay open (the
    // purchase service claims what was paid for) and their skus are answered.
    void RestorePurchases(OnRestore done) override;
    static bool IsCountryWithValidStore(const std::string& code);

    // The store's answers.
    void OnInitialized() override;
    void OnInitializeFailed(platform::StoreInitFailure reason) override;
    bool ProcessPurchase(const platform::StoreProduct& product) override;
    void OnPurchaseFailed(const platform::StoreProduct& product, platform::StorePurchaseFailure reason) override;

    bool IsInitialized() const { return isInitialized_; }
    const std::vector<platform::StoreProductDefinition>& catalogue() const { return catalogue_; }

protected:
    void DoPurchase(const std::string& productId) override;

private:
    void SetNativeInApps();
    void SetSubscription(const platform::StoreProduct& product);
    std::vector<platform::StoreProductDefinition> ReadCatalogue() const;

    bool isInitialized_ = false;
    std::vector<platform::StoreProductDefinition> catalogue_;
    bool restoring_ = false;
    std::vector<std::string> restored_;
};

}  // namespace services
