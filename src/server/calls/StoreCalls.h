/*
 * Declares the requests for store purchases, in-game buying, sales, quests and inbox messages,
 * with the reply fields each reads. Purchases paid through the store share a base that fills their
 * parameters from a pending purchase. The incremental sale calls share another, which looks up the
 * model and the warehouse when the call is made and uses them once a good reply is in. Where a
 * call extends a base's reply, its VisitOwn runs the base's first, because a method of the same
 * name hides it.
 */
#pragma once
// The calls of purchases, sales, quests and the inbox.
#include <map>
#include <memory>

#include "data/IGameDynamicModel.h"
#include "data/PendingPurchases.h"
#include "data/IWarehouse.h"
#include "data/LiveOpsContracts.h"
#include "server/calls/CallCatalogue.h"

namespace server {

// Nine rows shared by both store purchases; CallPurchaseSale adds saleId for ten.
inline constexpr ParamEntry kInAppParams[] = {
    {"inApp"},         {"receipt"},  {"key"},  {"quantityStrign"}, {"quantity"}, {"currencyCode"},
    {"packName"},      {"idfa"},     {"price", ParamKind::Number}};

// "quantity": the price written in the invariant culture.
std::string QuantityText(float priceValue);

template <typename Self>
class InAppCallBase : public CatalogueCall<Self, WithPlayer, WithDynamicData, WithPrizes> {
public:
    std::string tid;

    // The parameters of a store purchase: the pack, the receipt, the device's
    // identifier, the price (as a number and as shown), its currency, and the
    // signature as "key" when there is one.
    Self& SetPurchase(const corebase::PendingPurchase& purchase, const std::string& idfa) {
        // Self is the concrete call, so the returned reference lets a caller go on with it, for
        // instance to set saleId on a CallPurchaseSale.
        auto& self = static_cast<Self&>(*this);
        self.Set("inApp", purchase.inApp);
        self.Set("receipt", purchase.receipt);
        self.Set("idfa", idfa);
        // The price goes in two forms: a priceValue of 2.5 gives "2.5" here, while the next line
        // sends the display text, such as "2,50 €", unchanged.
        self.Set("quantity", QuantityText(purchase.priceValue));
        self.Set("quantityStrign", purchase.price);
        self.Set("currencyCode", purchase.currencyCode);
        self.Set("packName", purchase.inApp);
        // An empty signature leaves "key" unset instead of storing an empty text.
        if (!purchase.signature.empty()) self.Set("key", purchase.signature);
        return self;
    }
    template <typename V>
    void VisitOwn(V& v) {
        v("tid", tid);
    }
};

class CallInApp : public InAppCallBase<CallInApp> {
public:
    static constexpr CallEntry kEntry{"CallInApp", "Buy/InApp", SessionRule::AtCreation, {}, kInAppParams};
};

// A sale bought through the store: the in-app purchase's parameters and the sale.
class CallPurchaseSale : public InAppCallBase<CallPurchaseSale> {
public:
    static constexpr ParamEntry kParams[] = {{"saleId"}};
    static constexpr CallEntry kEntry{"CallPurchaseSale", "Sales/Purchase", SessionRule::AtCreation, kParams,
                                    kInAppParams};
    bool noSales = false;
    template <typename V>
    void VisitOwn(V& v) {
        // Without this call tid would no longer be read for a sale.
        InAppCallBase::VisitOwn(v);
        v("noSales", noSales);
    }
};

class CallInGame : public CatalogueCall<CallInGame, WithPlayer, WithDynamicData, WithPrizes> {
public:
    static constexpr ParamEntry kParams[] = {{"inGame"}};
    // The session is taken at sending here, unlike the other calls of this file, which take it
    // when made.
    static constexpr CallEntry kEntry{"CallInGame", "Buy/InGame", SessionRule::AtSend, kParams};
};

class CallTestTid : public CatalogueCall<CallTestTid> {
public:
    static constexpr ParamEntry kParams[] = {{"tid"}};
    static constexpr CallEntry kEntry{"CallTestTid", "Buy/Test", SessionRule::AtCreation, kParams};
    bool v = false;
    // The parameter is not called v, since that would hide the field and pass the visitor to
    // itself.
    template <typename V>
    void VisitOwn(V& visitor) {
        visitor("v", v);
    }
};

class CallRefreshSales : public CatalogueCall<CallRefreshSales, WithPlayer, WithDynamicData> {
public:
    static constexpr CallEntry kEntry{"CallRefreshSales", "Sales/Refresh", SessionRule::AtCreation};
    // Only read here; unlike noIncrementalSales below, it triggers no clearing in this class.
    bool noSales = false;
    template <typename V>
    void VisitOwn(V& v) {
        v("noSales", noSales);
    }
};

// When the reply says there are no incremental sales, the model's and the
// warehouse's are emptied before the common OK handling.
template <typename Self>
class IncrementalSalesCallBase : public CatalogueCall<Self, WithPlayer, WithDynamicData> {
public:
    // Stays false unless the reply sets it, so a reply without it leaves the sales alone.
    bool noIncrementalSales = false;
    std::shared_ptr<corebase::IGameDynamicModel> _dynamicModel;
    std::shared_ptr<corebase::IWarehouse<corebase::IIncrementalSale>> _incrementalSales;

    // Either lookup may give null, so OnTerminatedOk tests each on its own and can empty one
    // without the other.
    void OnCreated(kernel::DiContainer& c) {
        _dynamicModel = c.TryResolve<corebase::IGameDynamicModel>();
        _incrementalSales = c.TryResolve<corebase::IWarehouse<corebase::IIncrementalSale>>();
    }
    template <typename V>
    void VisitOwn(V& v) {
        v("noIncrementalSales", noIncrementalSales);
    }
    void OnTerminatedOk() override {
        // Done first, so that whatever the common OK handling runs no longer meets the old sales.
        if (noIncrementalSales) {
            if (_dynamicModel)
                for (const auto& id : _dynamicModel->IncrementalSales()) _dynamicModel->RemoveIncrementalSale(id);
            if (_incrementalSales) _incrementalSales->Clear();
        }
        // This override replaces the base's method, so without the call the common OK handling
        // would not run.
        CatalogueCall<Self, WithPlayer, WithDynamicData>::OnTerminatedOk();
    }
};

class CallRefreshIncrementalSales : public IncrementalSalesCallBase<CallRefreshIncrementalSales> {
public:
    static constexpr CallEntry kEntry{"CallRefreshIncrementalSales", "IncrementalSales/Refresh",
                                    SessionRule::AtCreation};
};

class CallPurchaseIncrementalSale : public IncrementalSalesCallBase<CallPurchaseIncrementalSale> {
public:
    static constexpr ParamEntry kParams[] = {{"incrementalSaleId"}};
    static constexpr CallEntry kEntry{"CallPurchaseIncrementalSale", "IncrementalSales/Purchase",
                                    SessionRule::AtCreation, kParams};
    std::map<std::string, std::string> characters_created, items_created;
    template <typename V>
    void VisitOwn(V& v) {
        // Reads noIncrementalSales; without it the flag would stay false after a purchase and the
        // sales would never be emptied.
        IncrementalSalesCallBase::VisitOwn(v);
        v("characters_created", characters_created);
        v("items_created", items_created);
    }
};

class CallQuestsRefresh : public CatalogueCall<CallQuestsRefresh, WithPlayer, WithDynamicData> {
public:
    static constexpr CallEntry kEntry{"CallQuestsRefresh", "/Quests/Refresh", SessionRule::AtCreation};
};

class CallQuestsClaim : public CatalogueCall<CallQuestsClaim, WithPlayer, WithDynamicData> {
public:
    static constexpr ParamEntry kParams[] = {{"quest_group", ParamKind::Text, false, "QuestGroup"},
                                            {"quest_id", ParamKind::Text, false, "QuestId"}};
    static constexpr CallEntry kEntry{"CallQuestsClaim", "/Quests/Claim", SessionRule::AtCreation, kParams};
    // The prizes come nested, as "gacha" inside "questGachaReward", and this call does not mix in
    // WithPrizes.
    QuestClaimCallData questGachaReward;
    template <typename V>
    void VisitOwn(V& v) {
        v("questGachaReward", questGachaReward);
    }
};

// Both claiming and deleting a message name it by this one row.
inline constexpr ParamEntry kMessageIdParams[] = {{"message_id", ParamKind::Text, false, "MessageId"}};

class CallInBoxRefresh : public CatalogueCall<CallInBoxRefresh, WithPlayer, WithDynamicData> {
public:
    static constexpr CallEntry kEntry{"CallInBoxRefresh", "/InBox/Refresh", SessionRule::AtCreation};
};

// Mixes in WithPrizes for what the claimed message gives; refreshing and deleting do without.
class CallInBoxClaim : public CatalogueCall<CallInBoxClaim, WithPlayer, WithDynamicData, WithPrizes> {
public:
    static constexpr CallEntry kEntry{"CallInBoxClaim", "/InBox/Claim", SessionRule::AtCreation, kMessageIdParams};
};

class CallInBoxDelete : public CatalogueCall<CallInBoxDelete, WithPlayer, WithDynamicData> {
public:
    static constexpr CallEntry kEntry{"CallInBoxDelete", "/InBox/Delete", SessionRule::AtCreation, kMessageIdParams};
};

}  // namespace server
