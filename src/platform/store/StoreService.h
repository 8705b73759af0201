#pragma once
// The phone store (an SDK on a phone), as the game's native store layer drives
// it: initialise it with the product catalogue and a listener, read its
// products with their localised prices, start a purchase, finish a
// transaction the listener left pending, and read a subscription's details.
// Every answer comes later, on the main thread, through the listener.
//
// A purchase ends in ProcessPurchase (the product now holds its receipt) or
// in OnPurchaseFailed with the reason. ProcessPurchase answers whether the
// transaction is complete; a pending one is offered again at the next
// initialisation, and at a restore, until ConfirmPendingPurchase finishes it.
//
// SandboxStore (platform/store/SandboxStore.h) is the store of this machine.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class StoreProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class StoreInitFailure { PurchasingUnavailable = 0, NoProductsAvailable = 1, AppNotKnown = 2 };

enum class StorePurchaseFailure {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7,
};

const char* StoreInitFailureName(StoreInitFailure reason);
const char* StorePurchaseFailureName(StorePurchaseFailure reason);
// The reason of that name; none for another text.
std::optional<StorePurchaseFailure> StorePurchaseFailureFromName(const std::string& name);
std::optional<StoreInitFailure> StoreInitFailureFromName(const std::string& name);

// One entry of the catalogue the game hands the store.
struct StoreProductDefinition {
    std::string id;
    StoreProductType type = StoreProductType::Consumable;
};

struct StoreProduct {
    std::string id;               // the game's product id
    std::string storeSpecificId;  // the store's own id of it
    StoreProductType type = StoreProductType::Consumable;
    // Metadata, as the store formats it for the device.
    std::string localizedPriceString, localizedTitle, localizedDescription, isoCurrencyCode;
    double localizedPrice = 0;
    // Of the last purchase: the store's receipt (a JSON object text).
    bool hasReceipt = false;
    std::string receipt;
    std::string transactionId;
};

// What the store tells of a subscription; a question it cannot answer is none.
struct StoreSubscriptionInfo {
    int64_t purchaseDate = 0, expireDate = 0;  // Unix seconds
    std::optional<bool> subscribed, expired, cancelled, freeTrial, autoRenewing, introductoryPricePeriod;
    double remainingSeconds = 0;
    double introductoryPricePeriodSeconds = 0;
    int introductoryPricePeriodCycles = 0;
    std::string introductoryPrice;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(StoreInitFailure reason) = 0;
    // True: the transaction is complete; false: it stays pending.
    virtual bool ProcessPurchase(const StoreProduct& product) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, StorePurchaseFailure reason) = 0;
};

class IStoreService {
public:
    virtual ~IStoreService() = default;
    // The listener must outlive the store's answers or call Initialize(nullptr, {}) to detach.
    virtual void Initialize(IStoreListener* listener, std::vector<StoreProductDefinition> catalogue) = 0;
    // The catalogue's products the store offers, once initialised.
    virtual const std::vector<StoreProduct>& Products() const = 0;
    virtual const StoreProduct* Product(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const std::string& productId) = 0;
    // Offers again, through the listener's ProcessPurchase, every transaction
    // the game has not confirmed; then `done` (false: the store is not
    // initialised and offered nothing).
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    virtual std::optional<StoreSubscriptionInfo> SubscriptionInfo(const std::string& productId) const = 0;
};

}  // namespace platform
