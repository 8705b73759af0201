/*
 * Turns the store's asynchronous answers into the state that the shared purchase layer watches.
 * Initialize reads the product catalogue and hands it to the store with this object as listener;
 * until OnInitialized arrives, purchases and restores are refused. DoPurchase marks the result
 * IN_PROCESS, and ProcessPurchase or OnPurchaseFailed later replaces it, which ends the wait or
 * leads to another try. The same ProcessPurchase also serves restores, so restoring_ decides
 * whether an offered transaction is collected or treated as a purchase. Paid transactions stay
 * open in the store until FinishTransaction confirms them.
 */
#include "services/store/NativeInAppSystemYondra.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/assets/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/JsonText.h"
#include "server/calls/ICallGeoIp.h"

namespace services {

using corebase::PURCHASE_RESULT;
using Severity = kernel::ErrorEvent::ESeverity;

namespace {

// Values without a case of their own read as Consumable, the same type ReadCatalogue falls back
// to.
const char* TypeName(platform::StoreProductType type) {
    switch (type) {
        case platform::StoreProductType::NonConsumable: return "NonConsumable";
        case platform::StoreProductType::Subscription: return "Subscription";
        default: return "Consumable";
    }
}

// The product's text form in the failure messages.
std::string Describe(const platform::StoreProduct& product) {
    return "Product " + product.id + " (" + TypeName(product.type) + ")";
}

}  // namespace

void NativeInAppSystemYondra::Deserialize(platform::SceneFields& fields) {
    NativeInAppSystem::Deserialize(fields);
    productCatalog = fields.String("productCatalog", productCatalog);
}

void NativeInAppSystemYondra::Inject(kernel::DiContainer& container) {
    NativeInAppSystem::Inject(container);
    store = container.TryResolve<platform::IStoreService>();
    // Both services may be null. Without the store, purchases end as unavailable; without geoIp,
    // the country code is empty and counts as a country with a store.
    geoIp = container.TryResolve<server::ICallGeoIp>();
}

void NativeInAppSystemYondra::OnDestroy() {
    // The store was given a raw pointer to this object in Initialize, so a null listener is passed
    // before the object goes away.
    if (store) store->Initialize(nullptr, {});
}

// Bad input shrinks the list instead of failing the start: an unreadable file or one without a
// products array gives an empty list, and an entry without a text id is logged and skipped while
// the others are kept.
std::vector<platform::StoreProductDefinition> NativeInAppSystemYondra::ReadCatalogue() const {
    std::vector<platform::StoreProductDefinition> products;
    auto json = platform::Content::ReadSettings(platform::Engine::Current().contentRoot(), productCatalog);
    if (!json) {
        platform::Log::Error("#InApp# The product catalogue '" + productCatalog + "' cannot be read; no products");
        return products;
    }
    auto list = json->find("products");
    if (list == json->end() || !list->is_array()) return products;
    for (const auto& entry : *list) {
        auto id = entry.is_object() ? entry.find("id") : entry.end();
        if (id == entry.end() || !id->is_string()) {
            platform::Log::Error("#InApp# The product catalogue '" + productCatalog + "' has an entry without an id");
            continue;
        }
        // The type is optional: an entry with no type, or with an unknown one such as "Bundle",
        // stays Consumable.
        platform::StoreProductDefinition definition{id->get<std::string>(), platform::StoreProductType::Consumable};
        if (auto type = entry.find("type"); type != entry.end() && type->is_string()) {
            const std::string name = type->get<std::string>();
            if (name == "NonConsumable") definition.type = platform::StoreProductType::NonConsumable;
            else if (name == "Subscription") definition.type = platform::StoreProductType::Subscription;
        }
        products.push_back(std::move(definition));
    }
    return products;
}

void NativeInAppSystemYondra::Initialize() {
    NativeInAppSystem::Initialize();
    // Stays false until the store answers, so a purchase started in between ends as
    // PURCHASING_UNAVAILABLE instead of reaching a store that is not ready.
    isInitialized_ = false;
    catalogue_ = ReadCatalogue();
    if (!store) {
        platform::Log::Error("#InApp# No store service is bound; purchases are unavailable");
        return;
    }
    store->Initialize(this, catalogue_);
}

void NativeInAppSystemYondra::OnInitialized() {
    isInitialized_ = true;
    SetNativeInApps();
}

void NativeInAppSystemYondra::SetNativeInApps() {
    for (const auto& product : store->Products()) {
        // The first answer wins: if the store reports again, a known id keeps its title and price,
        // and its subscription details are not read again here.
        if (nativeInApps_.count(product.id)) continue;
        corebase::NativeInApp entry;
        entry.sku = product.id;
        entry.title = product.localizedTitle;
        entry.description = product.localizedDescription;
        entry._price = product.localizedPriceString;
        entry.currencyCode = product.isoCurrencyCode;
        entry.priceValue = static_cast<float>(product.localizedPrice);
        nativeInApps_.emplace(product.id, std::move(entry));
        if (product.type == platform::StoreProductType::Subscription) SetSubscription(product);
    }
    // Set even when the store returned no products, so loaded means that the store has answered,
    // not that there is something to sell.
    areNativeInAppsLoaded_ = true;
    platform::Log::Info("#InApp# The store's catalogue is loaded: " + std::to_string(nativeInApps_.size()) +
                        " products");
}

void NativeInAppSystemYondra::OnInitializeFailed(platform::StoreInitFailure reason) {
    isInitialized_ = false;
    const std::string name = platform::StoreInitFailureName(reason);
    // Only PurchasingUnavailable can be explained by the player's country; every other reason is
    // reported as an error without looking at it.
    if (reason != platform::StoreInitFailure::PurchasingUnavailable) {
        SendError("INAPP_SYSTEM_INIT_FAILED", Severity::Error,
                  "Native InApp Yondra system failed to initialize.\nReason: " + name);
        return;
    }
    const std::string code = geoIp ? geoIp->geoData().geoplugin_countryCode : std::string();
    if (IsCountryWithValidStore(code))
        SendError("INAPP_SYSTEM_INIT_FAILED", Severity::Error,
                  "Native InApp Yondra system can't initialize, purchases are disabled on device.\nError: " + name);
    else
        SendError("INAPP_SYSTEM_INIT_FAILED", Severity::Warning,
                  "Native InApp Yondra system can't initialize. This country (" + code +
                      ") is on the list of countries without a proper store in Android.\nError: " + name);
}

bool NativeInAppSystemYondra::IsCountryWithValidStore(const std::string& code) {
    // True when the code is not in the list: "IR" gives false and lowers the report to a warning,
    // while "DE" or an empty, unknown code gives true and keeps it an error.
    return std::find(NoStoreCountryCodes.begin(), NoStoreCountryCodes.end(), code) == NoStoreCountryCodes.end();
}

void NativeInAppSystemYondra::DoPurchase(const std::string& productId) {
    if (!isInitialized_ || !store) {
        platform::Log::Warning("#InApp# Purchase canceled, purchasing is not available.");
        // Unlike ERROR, this result is not retried, since another immediate try would meet the
        // same closed store.
        lastPurchaseResult_ = PURCHASE_RESULT::PURCHASING_UNAVAILABLE;
        return;
    }
    if (store->Product(productId)) {
        // Must be set before the store is asked: an answer given inside InitiatePurchase would
        // otherwise be overwritten, and ProcessPurchase accepts a purchase only while the result
        // is IN_PROCESS.
        lastPurchaseResult_ = PURCHASE_RESULT::IN_PROCESS;
        store->InitiatePurchase(productId);
        return;
    }
    platform::Log::Error("#InApp# Failed to purchase product with ID " + productId + ". No product with that ID.");
    lastPurchaseResult_ = PURCHASE_RESULT::ERROR;
}

// The return value tells the store whether the transaction is finished: true closes it, false
// leaves it open for a later FinishTransaction.
bool NativeInAppSystemYondra::ProcessPurchase(const platform::StoreProduct& product) {
    if (restoring_) {
        platform::Log::Info("#InApp# The restore finds the open purchase of " + product.id);
        restored_.push_back(product.id);
        return false;
    }
    // Only the product being bought right now may change the result. If sku_ is "gems_1" and the
    // store offers "gems_2", the wait for "gems_1" goes on and its receipt is not replaced.
    if (lastPurchaseResult_ != PURCHASE_RESULT::IN_PROCESS || product.id != sku_) {
        // A transaction of an earlier run: its receipt waits in the data folder for the claim at start.
        platform::Log::Info("#InApp# The store offers the unfinished purchase of " + product.id +
                            " again; it stays open until claimed");
        return false;
    }
    receipt_ = product.receipt;
    nlohmann::ordered_json outer;
    auto payload = outer.end();
    if (platform::JsonText::Parse(product.receipt, outer) && outer.is_object()) payload = outer.find("Payload");
    if (payload == outer.end() || !payload->is_string()) {
        platform::Log::Error("#InApp# The receipt of " + product.id + " has no payload; the purchase failed");
        lastPurchaseResult_ = PURCHASE_RESULT::ERROR;
        return true;  // nothing the game could claim
    }
    // The payload is text that may itself hold JSON. With members json "A" and signature "B",
    // receipt_ becomes "A" and signature_ "B"; a payload of plain text "xyz" becomes the receipt
    // as it is, with an empty signature.
    const std::string text = payload->get<std::string>();
    nlohmann::ordered_json inner;
    const bool parsed = platform::JsonText::Parse(text, inner) && inner.is_object();
    auto member = [&](const char* name) -> std::optional<std::string> {
        if (!parsed) return std::nullopt;
        auto it = inner.find(name);
        if (it == inner.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    receipt_ = member("json").value_or(text);
    signature_ = member("signature").value_or("");
    if (product.type == platform::StoreProductType::Subscription) SetSubscription(product);
    // Set last, because this value ends the wait; the receipt, signature and subscription details
    // must be in place by then.
    lastPurchaseResult_ = PURCHASE_RESULT::SUCCESS;
    return false;  // pending until the game server has granted it
}

void NativeInAppSystemYondra::OnPurchaseFailed(const platform::StoreProduct& product,
                                               platform::StorePurchaseFailure reason) {
    // A declined payment counts as a cancel, so the player is not sent straight back to the store
    // dialog; the other reasons become ERROR, which is retried while tries remain.
    if (reason == platform::StorePurchaseFailure::UserCancelled ||
        reason == platform::StorePurchaseFailure::PaymentDeclined) {
        lastPurchaseResult_ = PURCHASE_RESULT::CANCEL;
        SendError("PURCHASE_CANCELED", Severity::Debug, Describe(product) + " purchase canceled by the user.");
        return;
    }
    lastPurchaseResult_ = PURCHASE_RESULT::ERROR;
    SendError("Purchase failed", Severity::Error,
              Describe(product) + " purchase failed with error " + platform::StorePurchaseFailureName(reason));
}

void NativeInAppSystemYondra::SetSubscription(const platform::StoreProduct& product) {
    if (!product.hasReceipt) {
        platform::Log::Info("#InApp# " + product.id + ": the product should have a valid receipt");
        return;
    }
    if (product.type != platform::StoreProductType::Subscription) {
        platform::Log::Info("#InApp# " + product.id + ": the product is not a subscription product");
        return;
    }
    // Replaces an older entry, so a purchase refreshes the details read at start. Without a
    // receipt the method returns earlier and an existing entry stays.
    nativeSubcriptions_[product.id] = std::make_shared<NativeSubscriptionYondra>(store->SubscriptionInfo(product.id));
}

bool NativeInAppSystemYondra::HasPurchased(const std::string& sku) {
    // False here means that the answer is not known yet, not that the product was never bought.
    if (!isInitialized_ || !store) {
        platform::Log::Error("#InApp# Controller or products not initialized");
        return false;
    }
    const platform::StoreProduct* product = store->Product(sku);
    if (!product) {
        platform::Log::Error("#InApp# No product with ID " + sku + " found in the products catalog.");
        return false;
    }
    return product->hasReceipt;
}

void NativeInAppSystemYondra::RestorePurchases(OnRestore done) {
    // One restore at a time, since restoring_ and restored_ are shared; a refused call still gets
    // its answer at once, with false and no skus.
    if (!store || !isInitialized_ || restoring_) {
        if (done) done(false, {});
        return;
    }
    restoring_ = true;
    restored_.clear();
    // The store may answer after this component is gone; the reference then yields null and done
    // is not called.
    platform::Ref<NativeInAppSystemYondra> self(this);
    store->RestoreTransactions([self, done = std::move(done)](bool answered) {
        NativeInAppSystemYondra* system = self.Get();
        if (!system) return;
        // Cleared before done runs, so a purchase offered from then on takes the normal path
        // again.
        system->restoring_ = false;
        if (done) done(answered, std::move(system->restored_));
        // A moved-from vector has no guaranteed content, and with an empty done nothing was moved
        // at all; clearing covers both.
        system->restored_.clear();
    });
}

void NativeInAppSystemYondra::FinishTransaction(const std::string& sku) {
    if (store) store->ConfirmPendingPurchase(sku);
}

}  // namespace services
