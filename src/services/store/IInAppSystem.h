#pragma once
// Real-money purchase of a pack of the static data, for the screens: the
// store purchase, then the server's grant ("Buy/InApp"), reported through a
// result callback or an end callback (which receives the "Buy/InApp" call:
// `result` 1 bought, -2 store unavailable, -1 cancelled, 2 error, 0 the
// server not reached; on success its `prizes`).
#include <functional>
#include <memory>
#include <string>

#include "data/InAppStaticModel.h"
#include "data/PurchaseResult.h"
#include "kernel/di/Lifecycle.h"

namespace server {
class CallInApp;
}

namespace services {

using OnPurchase = std::function<void(corebase::PURCHASE_RESULT)>;
using OnPurchaseEnds = std::function<void(std::shared_ptr<server::CallInApp>)>;

class IInAppSystem : public kernel::IInitializable {
public:
    virtual std::shared_ptr<const corebase::InAppStaticModel> InApp() const = 0;
    virtual corebase::PURCHASE_RESULT LastPurchaseResult() const = 0;
    // While a purchase runs, a new one is answered at once and changes nothing:
    // IN_PROCESS to the result callback, a call with `result` 2 (never sent)
    // to the end callback.
    virtual void Purchase(std::shared_ptr<const corebase::InAppStaticModel> pack, const std::string& context,
                          OnPurchase onPurchase) = 0;
    virtual void Purchase(std::shared_ptr<const corebase::InAppStaticModel> pack, const std::string& context,
                          OnPurchaseEnds onPurchaseEnds) = 0;

    // What a restore found: whether the store answered, the paid purchases of
    // the data folder claimed again, and the store's open transactions that
    // no such purchase covers (their skus).
    struct RestoreResult {
        bool storeAnswered = false;
        int pendingClaims = 0;
        std::vector<std::string> otherSkus;
        int found() const { return pendingClaims + static_cast<int>(otherSkus.size()); }
    };
    using OnRestore = std::function<void(const RestoreResult&)>;
    // The default has no store: nothing found, the store not answering.
    virtual void RestorePurchases(OnRestore done) {
        if (done) done({});
    }
};

}  // namespace services
