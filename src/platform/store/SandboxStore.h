#pragma once
// The store of this machine. It offers the products of the game's catalogue
// that its settings price, answers a purchase with a receipt signed by the
// sandbox receipt key (SandboxReceipt.h), and keeps a transaction the game
// leaves pending until the game confirms it (offered again at the next
// initialisation of this run).
//
// In a window a purchase is a confirmation screen over the game ("Buy" or
// "Cancel"); headless, after `answerSeconds` it answers with the next result
// of the test script, else with `headlessResult`. A result is "Success", one
// of the purchase failure reasons ("UserCancelled", "PaymentDeclined",
// "PurchasingUnavailable", "ExistingPurchasePending", "ProductUnavailable",
// "SignatureInvalid", "DuplicateTransaction", "Unknown"), or "NoPayload" (a
// receipt the game cannot read). A store whose `initFailure` names an
// initialisation failure ("PurchasingUnavailable", "NoProductsAvailable",
// "AppNotKnown") never initialises.
//
// Settings asset "SandboxStoreSettings" (content/settings/SandboxStoreSettings.json):
//   {"initFailure": "", "answerSeconds": 0.5, "headlessResult": "Success",
//    "receiptKey": "...",
//    "products": {"com.orchard.gems_1": {"price": "€1.99", "priceValue": 1.99,
//                 "currencyCode": "EUR", "title": "...", "description": "..."}}}
#include <deque>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DelayedCalls.h"
#include "platform/scene/Object.h"
#include "platform/store/StoreService.h"

namespace platform {

class Engine;
class GameObject;

struct SandboxStoreSettings {
    struct Price {
        std::string price, currencyCode, title, description;
        double priceValue = 0;
    };
    std::optional<StoreInitFailure> initFailure;
    double answerSeconds = 0.5;
    std::string headlessResult = "Success";
    std::string receiptKey;
    std::map<std::string, Price> products;

    // The asset's members over the defaults; a member of the wrong kind or an
    // unknown name is logged and keeps its default.
    static SandboxStoreSettings FromJson(const nlohmann::ordered_json& json);
};

class SandboxStore : public IStoreService {
public:
    static constexpr const char* kSuccess = "Success";
    static constexpr const char* kNoPayload = "NoPayload";

    SandboxStore(Engine& engine, SandboxStoreSettings settings, bool window);
    ~SandboxStore() override;

    void Initialize(IStoreListener* listener, std::vector<StoreProductDefinition> catalogue) override;
    const std::vector<StoreProduct>& Products() const override { return products_; }
    const StoreProduct* Product(const std::string& id) const override;
    // A second purchase while one runs fails with ExistingPurchasePending.
    void InitiatePurchase(const std::string& productId) override;
    void ConfirmPendingPurchase(const std::string& productId) override;
    // After `answerSeconds`: the unconfirmed transactions of this run, in purchase order.
    void RestoreTransactions(std::function<void(bool)> done) override;
    std::optional<StoreSubscriptionInfo> SubscriptionInfo(const std::string& productId) const override;

    // The results of the next purchases, in order, ahead of `headlessResult`
    // (and of the window's confirmation). A name that is not a result is
    // answered "Unknown".
    void Script(std::vector<std::string> results);
    const std::vector<std::string>& pending() const { return pending_; }
    bool initialized() const { return initialized_; }
    bool purchasing() const { return purchasing_; }
    // The confirmation screen while it shows (window only).
    GameObject* screen() const { return screen_.Get(); }
    int purchasesStarted() const { return purchasesStarted_; }

private:
    void Answer(const std::string& productId, const std::string& result);
    void OpenScreen(const std::string& productId);
    void CloseScreen();
    StoreProduct* Find(const std::string& id);
    std::string NextResult();

    Engine& engine_;
    SandboxStoreSettings settings_;
    bool window_;
    DelayedCalls calls_;
    IStoreListener* listener_ = nullptr;
    std::vector<StoreProduct> products_;
    std::vector<std::string> pending_;  // product ids whose transaction the game has not confirmed
    std::deque<std::string> script_;
    bool initialized_ = false, purchasing_ = false;
    int purchasesStarted_ = 0;
    int generation_ = 0;  // answers of an earlier initialisation are dropped
    Ref<GameObject> screen_;
};

}  // namespace platform
