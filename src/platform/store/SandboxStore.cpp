/*
 * Plays the part of a store: offers the priced products of a catalogue and turns purchases into
 * receipts or failures for one listener. Initialize, InitiatePurchase and RestoreTransactions post
 * their answers to calls_, and a posted call compares its captured generation with generation_, so
 * a newer Initialize makes it stale. A purchase runs from InitiatePurchase, through the screen or
 * the delay, to Answer, which fills in the product, lists its id in pending_ and hands it to the
 * listener. A true reply or ConfirmPendingPurchase takes the id off the list. Purchases succeed
 * only after an Initialize that found products to offer.
 */
#include "platform/store/SandboxStore.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/assets/SettingsMember.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/crypto/Crypto.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/SandboxReceipt.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kScreenSortingOrder = 30000;  // above every screen of the game
constexpr const char* kAsset = "Settings asset 'SandboxStoreSettings'";

template <typename T>
void Read(const Json& json, const char* key, T& out) {
    ReadSettingsMember(json, "SandboxStoreSettings", key, out);
}

// Success and NoPayload are tested apart because neither is a StorePurchaseFailure; Answer relies
// on that difference to tell a receipt from a failure.
bool IsResult(const std::string& name) {
    return name == SandboxStore::kSuccess || name == SandboxStore::kNoPayload ||
           StorePurchaseFailureFromName(name).has_value();
}

// Anchors are fractions of the parent, and the zero sizeDelta adds nothing to them, so the
// rectangle scales with its parent: 0.1 to 0.9 covers the middle 80 % of the width.
RectTransform* Place(GameObject& object, float left, float bottom, float right, float top) {
    auto* rect = object.AddComponent<RectTransform>();
    rect->anchorMin = {left, bottom};
    rect->anchorMax = {right, top};
    rect->sizeDelta = {0, 0};
    return rect;
}

void Text(GameObject& parent, const char* name, float bottom, float top, const std::string& text) {
    GameObject* object = parent.CreateChild(name);
    Place(*object, 0.1f, bottom, 0.9f, top);
    auto* label = object->AddComponent<Label>();
    // A button's caption lies over the button, so it must not catch the tap meant for it.
    label->raycastTarget = false;
    label->SetText(text);
}

Button* MakeButton(GameObject& parent, const char* name, float left, float right, const std::string& text) {
    GameObject* object = parent.CreateChild(name);
    Place(*object, left, 0.36f, right, 0.43f);
    object->AddComponent<Image>()->color = {0.22f, 0.42f, 0.3f, 1};
    auto* button = object->AddComponent<Button>();
    Text(*object, "Text", 0, 1, text);
    return button;
}

// Eight random bytes become 16 hex digits, high half first: 0xa7 gives "a7". With the prefix an id
// is 20 characters long.
std::string NewTransactionId() {
    const Bytes random = Crypto::RandomBytes(8);
    static const char* kHex = "0123456789abcdef";
    std::string id = "SBX-";
    for (uint8_t b : random) {
        id += kHex[b >> 4];
        id += kHex[b & 15];
    }
    return id;
}

// Uses system_clock, not steady_clock: the time goes into receipts and must be a calendar time,
// not a count from an arbitrary start.
int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

const char* StoreInitFailureName(StoreInitFailure reason) {
    switch (reason) {
        case StoreInitFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case StoreInitFailure::NoProductsAvailable: return "NoProductsAvailable";
        case StoreInitFailure::AppNotKnown: return "AppNotKnown";
    }
    // A value cast from outside the enumeration ends here. With no default case above, a compiler
    // can still warn of a reason that lacks its name.
    return "PurchasingUnavailable";
}

const char* StorePurchaseFailureName(StorePurchaseFailure reason) {
    switch (reason) {
        case StorePurchaseFailure::PurchasingUnavailable: return "PurchasingUnavailable";
        case StorePurchaseFailure::ExistingPurchasePending: return "ExistingPurchasePending";
        case StorePurchaseFailure::ProductUnavailable: return "ProductUnavailable";
        case StorePurchaseFailure::SignatureInvalid: return "SignatureInvalid";
        case StorePurchaseFailure::UserCancelled: return "UserCancelled";
        case StorePurchaseFailure::PaymentDeclined: return "PaymentDeclined";
        case StorePurchaseFailure::DuplicateTransaction: return "DuplicateTransaction";
        case StorePurchaseFailure::Unknown: return "Unknown";
    }
    return "Unknown";
}

std::optional<StorePurchaseFailure> StorePurchaseFailureFromName(const std::string& name) {
    // Walks the values from 0 to Unknown, so they must stay contiguous with Unknown last; a reason
    // added after it would not be found. "UserCancelled" matches at i = 4.
    for (int i = 0; i <= static_cast<int>(StorePurchaseFailure::Unknown); ++i) {
        auto reason = static_cast<StorePurchaseFailure>(i);
        if (name == StorePurchaseFailureName(reason)) return reason;
    }
    return std::nullopt;
}

std::optional<StoreInitFailure> StoreInitFailureFromName(const std::string& name) {
    // The same walk as above, which here needs AppNotKnown to stay the last value.
    for (int i = 0; i <= static_cast<int>(StoreInitFailure::AppNotKnown); ++i) {
        auto reason = static_cast<StoreInitFailure>(i);
        if (name == StoreInitFailureName(reason)) return reason;
    }
    return std::nullopt;
}

SandboxStoreSettings SandboxStoreSettings::FromJson(const Json& tree) {
    SandboxStoreSettings s;
    if (!tree.is_object()) {
        Log::Error(std::string(kAsset) + " is not an object; using its defaults");
        return s;
    }
    std::string initFailure;
    Read(tree, "initFailure", initFailure);
    // An empty name lets the store initialise. An unknown name is logged and ends the same way,
    // because the lookup leaves initFailure without a value.
    if (!initFailure.empty()) {
        s.initFailure = StoreInitFailureFromName(initFailure);
        if (!s.initFailure)
            Log::Error(std::string(kAsset) + ": \"initFailure\" " + initFailure +
                       " is no initialisation failure; the store initialises");
    }
    Read(tree, "answerSeconds", s.answerSeconds);
    // Read into a copy, so that a name that is no result cannot overwrite the default before it is
    // checked.
    std::string result = s.headlessResult;
    Read(tree, "headlessResult", result);
    if (IsResult(result))
        s.headlessResult = result;
    else
        Log::Error(std::string(kAsset) + ": \"headlessResult\" " + result + " is no purchase result; kept Success");
    Read(tree, "receiptKey", s.receiptKey);
    // Without an object here the price list stays empty, and Initialize then fails with
    // NoProductsAvailable whatever the catalogue holds, unless initFailure names another reason.
    if (auto it = tree.find("products"); it != tree.end() && it->is_object()) {
        for (const auto& [id, entry] : it->items()) {
            if (!entry.is_object()) {
                Log::Error(std::string(kAsset) + ": the product " + id + " is not an object; left out");
                continue;
            }
            // An entry needs none of its members: an empty object still puts the product on offer,
            // with empty texts and the value 0.
            Price price;
            Read(entry, "price", price.price);
            Read(entry, "priceValue", price.priceValue);
            Read(entry, "currencyCode", price.currencyCode);
            Read(entry, "title", price.title);
            Read(entry, "description", price.description);
            s.products[id] = price;
        }
    }
    return s;
}

SandboxStore::SandboxStore(Engine& engine, SandboxStoreSettings settings, bool window)
    : engine_(engine), settings_(std::move(settings)), window_(window), calls_(engine) {}

// Closing the screen goes through engine_, so the engine must outlive the store.
SandboxStore::~SandboxStore() { CloseScreen(); }

void SandboxStore::Initialize(IStoreListener* listener, std::vector<StoreProductDefinition> catalogue) {
    listener_ = listener;
    // From here on, calls posted under the earlier number find a mismatch. The purchase they
    // belonged to gets no answer, so purchasing_ is cleared below; otherwise each later purchase
    // would be refused as a second one.
    const int generation = ++generation_;
    initialized_ = false;
    purchasing_ = false;
    CloseScreen();
    // A null listener detaches: the number has already moved on, so outstanding calls are stale,
    // and nothing new is posted.
    if (!listener_) return;
    calls_.Post(settings_.answerSeconds, [this, generation, catalogue = std::move(catalogue)] {
        if (generation != generation_ || !listener_) return;
        if (settings_.initFailure) {
            listener_->OnInitializeFailed(*settings_.initFailure);
            return;
        }
        std::vector<StoreProduct> offered;
        for (const auto& definition : catalogue) {
            auto price = settings_.products.find(definition.id);
            // A catalogue entry without a price in the settings is left out silently; the
            // initialisation fails only when no entry remains.
            if (price == settings_.products.end()) continue;
            StoreProduct product;
            if (const StoreProduct* known = Find(definition.id)) product = *known;  // keeps its last receipt
            product.id = product.storeSpecificId = definition.id;
            product.type = definition.type;
            product.localizedPriceString = price->second.price;
            product.localizedTitle = price->second.title;
            product.localizedDescription = price->second.description;
            product.isoCurrencyCode = price->second.currencyCode;
            product.localizedPrice = price->second.priceValue;
            offered.push_back(std::move(product));
        }
        if (offered.empty()) {
            listener_->OnInitializeFailed(StoreInitFailure::NoProductsAvailable);
            return;
        }
        // Replaced only after the loop, as Find above still reads the earlier list to carry
        // receipts over. Pointers taken from Product or Find before this point no longer hold.
        products_ = std::move(offered);
        initialized_ = true;
        listener_->OnInitialized();
        // Transactions left pending are offered again.
        const auto pending = pending_;
        // Loops over the copy because ConfirmPendingPurchase erases from pending_. The listener is
        // tested in each round, as ProcessPurchase may detach it. An id whose product is no longer
        // on offer is skipped and stays pending.
        for (const auto& id : pending)
            if (StoreProduct* product = Find(id); product && product->hasReceipt && listener_)
                if (listener_->ProcessPurchase(*product)) ConfirmPendingPurchase(id);
    });
}

StoreProduct* SandboxStore::Find(const std::string& id) {
    auto it = std::find_if(products_.begin(), products_.end(), [&id](const StoreProduct& p) { return p.id == id; });
    return it == products_.end() ? nullptr : &*it;
}

// Find changes nothing, so casting const away here only shares the search; the result is const
// again for the caller.
const StoreProduct* SandboxStore::Product(const std::string& id) const {
    return const_cast<SandboxStore*>(this)->Find(id);
}

void SandboxStore::Script(std::vector<std::string> results) {
    for (auto& r : results) script_.push_back(std::move(r));
}

// Takes one scripted result per call. InitiatePurchase calls this when the delay is over, not when
// the purchase starts, so results added in between still count.
std::string SandboxStore::NextResult() {
    if (script_.empty()) return settings_.headlessResult;
    std::string next = std::move(script_.front());
    script_.pop_front();
    return IsResult(next) ? next : "Unknown";
}

void SandboxStore::InitiatePurchase(const std::string& productId) {
    const int generation = generation_;
    ++purchasesStarted_;
    // The refusal is posted with no delay rather than given at once, so the listener is not called
    // from inside InitiatePurchase. purchasing_ is left alone, since it belongs to the purchase
    // still running.
    if (purchasing_) {
        calls_.Post(0, [this, generation, productId] {
            if (generation == generation_) Answer(productId, "ExistingPurchasePending");
        });
        return;
    }
    purchasing_ = true;
    // A waiting scripted result takes precedence over the screen, so a test can drive a windowed
    // store without taps.
    if (window_ && script_.empty()) {
        OpenScreen(productId);
        return;
    }
    calls_.Post(settings_.answerSeconds, [this, generation, productId] {
        if (generation != generation_) return;
        // Cleared before Answer, so that a listener may start the next purchase from within its
        // callback without being refused.
        purchasing_ = false;
        Answer(productId, NextResult());
    });
}

// Ends a purchase with one call to the listener, either OnPurchaseFailed or ProcessPurchase. The
// result counts only if the store is initialised and offers the product; otherwise that state
// decides the reason, even for "Success".
void SandboxStore::Answer(const std::string& productId, const std::string& result) {
    if (!listener_) return;
    StoreProduct* product = Find(productId);
    if (!initialized_ || !product) {
        StoreProduct unknown;
        unknown.id = unknown.storeSpecificId = productId;
        listener_->OnPurchaseFailed(product ? *product : unknown,
                                    initialized_ ? StorePurchaseFailure::ProductUnavailable
                                                 : StorePurchaseFailure::PurchasingUnavailable);
        return;
    }
    if (auto failure = StorePurchaseFailureFromName(result)) {
        listener_->OnPurchaseFailed(*product, *failure);
        return;
    }
    const std::string tid = NewTransactionId();
    product->transactionId = tid;
    product->hasReceipt = true;
    // This receipt has a store and a transaction id but no "Payload", so there is no purchase data
    // or signature to read from it.
    if (result == kNoPayload) {
        product->receipt = Json({{"Store", "SandboxStore"}, {"TransactionID", tid}}).dump();
    } else {
        product->receipt = SandboxReceipt::Make(settings_.receiptKey, {tid, product->id, NowMs()});
    }
    const std::string id = product->id;
    // Listed before the listener is called, so that a ConfirmPendingPurchase made inside
    // ProcessPurchase finds the id to remove. An id already pending keeps its place and is not
    // listed twice.
    if (std::find(pending_.begin(), pending_.end(), id) == pending_.end()) pending_.push_back(id);
    // The product is looked up again: the listener may have initialised the store anew.
    if (listener_->ProcessPurchase(*product)) ConfirmPendingPurchase(id);
}

// `done` is called even when a newer Initialize has made the call stale; it then gets false and no
// product is offered.
void SandboxStore::RestoreTransactions(std::function<void(bool)> done) {
    const int generation = generation_;
    calls_.Post(settings_.answerSeconds, [this, generation, done = std::move(done)] {
        const bool ready = generation == generation_ && listener_ && initialized_;
        if (ready) {
            // A copy, because confirming erases from pending_ during the loop.
            const std::vector<std::string> open = pending_;
            for (const auto& id : open)
                if (const StoreProduct* product = Find(id); product && listener_->ProcessPurchase(*product))
                    ConfirmPendingPurchase(id);
        }
        if (done) done(ready);
    });
}

// An id that is not pending is ignored. The product keeps its receipt and transaction id, so
// SubscriptionInfo still answers after the confirmation.
void SandboxStore::ConfirmPendingPurchase(const std::string& productId) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), productId), pending_.end());
}

// Answers only for a subscription on offer that holds a receipt; whether the transaction is still
// pending makes no difference.
std::optional<StoreSubscriptionInfo> SandboxStore::SubscriptionInfo(const std::string& productId) const {
    const StoreProduct* product = Product(productId);
    if (!product || product->type != StoreProductType::Subscription || !product->hasReceipt) return std::nullopt;
    StoreSubscriptionInfo info;
    info.purchaseDate = NowMs() / 1000;
    // Dates are in seconds, hence the division of NowMs by 1000 above; 30 days of 86400 seconds
    // make 2592000.
    info.expireDate = info.purchaseDate + 30 * 86400;
    info.remainingSeconds = 30 * 86400;
    info.subscribed = true;
    info.expired = false;
    info.cancelled = false;
    info.freeTrial = false;
    info.autoRenewing = true;
    info.introductoryPricePeriod = false;
    return info;
}

void SandboxStore::OpenScreen(const std::string& productId) {
    Scene* scene = engine_.GetActiveScene();
    const StoreProduct* product = Find(productId);
    // With nothing to show or nowhere to show it, the purchase fails on a posted call. Answer
    // turns the reason into ProductUnavailable if the store is initialised but does not offer the
    // id.
    if (!scene || !product) {
        const int generation = generation_;
        calls_.Post(0, [this, generation, productId] {
            if (generation != generation_) return;
            purchasing_ = false;
            Answer(productId, "PurchasingUnavailable");
        });
        return;
    }
    GameObject* root = scene->CreateRoot("SandboxStorePurchase");
    // Keeps the screen across a scene change; purchasing_ stays true until a button is tapped or
    // the store is initialised anew.
    engine_.DontDestroyOnLoad(root);
    root->AddComponent<Canvas>()->sortingOrder = kScreenSortingOrder;
    // Opaque: the game's own screens (its wait message) do not show through; it takes every tap while it shows.
    root->AddComponent<Image>()->color = {0.06f, 0.07f, 0.1f, 1};
    Text(*root, "Title", 0.58f, 0.64f, "Sandbox store");
    Text(*root, "Product", 0.5f, 0.56f, product->localizedTitle);
    Text(*root, "Price", 0.45f, 0.5f, product->localizedPriceString);
    // The order matters: the listener may start another purchase inside Answer. By then the old
    // screen must be gone, or CloseScreen would take down the new one, and purchasing_ must be
    // false, or the purchase would be refused.
    auto answer = [this, productId](const char* result) {
        CloseScreen();
        purchasing_ = false;
        Answer(productId, result);
    };
    MakeButton(*root, "Buy", 0.15f, 0.45f, "Buy")->onClick.AddListener([answer] { answer(kSuccess); });
    MakeButton(*root, "Cancel", 0.55f, 0.85f, "Cancel")->onClick.AddListener([answer] { answer("UserCancelled"); });
    screen_ = root;
}

// Does nothing when no screen shows, so Initialize and the destructor can call it unconditionally.
void SandboxStore::CloseScreen() {
    if (GameObject* screen = screen_.Get()) engine_.Destroy(screen);
    screen_.Reset();
}

}  // namespace platform
