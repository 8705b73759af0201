#pragma once
// The sales service: the registry of sale objects built from the sale records
// of the player state (with the "Sales"/"Assigned" report of the sale the
// player now has), and the purchase of a sale: the store purchase of its pack,
// then "Sales/Purchase", which verifies the receipt and grants the pack, then
// the transaction check "Buy/Test".
//
// A paid sale is kept in the pending purchases until "Sales/Purchase" answers
// OK (or refuses the receipt for good), and claimed again at the next start.
// Once the pack is granted the caller is told of success even when the
// transaction check fails or does not confirm it (`v`); only the purchase
// analytics are withheld then, and LastOperationError is INVALID_TOKEN.
#include <functional>
#include <memory>
#include <string>

#include "data/Factory.h"
#include "data/INativeInAppSystem.h"
#include "data/ISale.h"
#include "data/ISalesSystem.h"
#include "data/IWarehouse.h"
#include "data/PendingPurchases.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/di/DiContainer.h"
#include "kernel/di/Lifecycle.h"
#include "platform/scene/Object.h"

namespace kernel {
class RestartManager;
}
namespace platform {
class IPreferenceStore;
}
namespace server {
class CallBase;
class CallFactory;
class CallPurchaseSale;
class UserModel;
}  // namespace server

namespace corebase {

class IGameDynamicModel;
class IFunnelSystem;

class SalesSystem : public ISalesSystem, public kernel::IInitializable, public kernel::IInjectable {
public:
    enum class EError { NONE = 0, INVALID_TOKEN = 1, NATIVE_CANCELED = 2, NATIVE_ERROR = 3, SERVER_ERROR = 4 };
    static const char* ErrorName(EError error);
    static constexpr const char* kCurrentSale = "CURRENT_SALE";

    using OnSuccess = std::function<void(std::shared_ptr<server::CallPurchaseSale>)>;
    using OnFailure = std::function<void()>;
    using IdfaSource = std::function<std::string()>;

    std::shared_ptr<server::CallFactory> callFactory;
    std::shared_ptr<IWarehouse<ISale>> salesWarehouse;
    std::shared_ptr<IFactory<ISale>> saleFactory;
    std::shared_ptr<IGameDynamicModel> dynamicModel;
    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider;
    platform::Ref<kernel::RestartManager> restartManager;
    std::shared_ptr<INativeInAppSystem> nativeInAppSystem;
    std::shared_ptr<server::UserModel> userModel;
    std::shared_ptr<IFunnelSystem> funnelSystem;
    std::shared_ptr<platform::IPreferenceStore> preferences;
    std::shared_ptr<PendingPurchases> pendingPurchases;
    // Set by the purchase services at start-up.
    bool testPurchaseAnalyticsEnabled = true;
    IdfaSource idfa;

    void Inject(kernel::DiContainer& container) override;

    void Initialize() override { lastOperationError_ = EError::NONE; }
    void RefreshWarehouses() override;
    void ClaimPendingPurchases() override;
    void Purchase(const std::string& saleId, OnSuccess onSuccess, OnFailure onFailure);
    void Refresh(std::function<void()> onSuccess, OnFailure onFailure);

    EError LastOperationError() const { return lastOperationError_; }
    int LastServerErrorCode() const { return lastServerErrorCode_; }

private:
    struct Bought {
        std::shared_ptr<const InAppStaticModel> pack;
        PendingPurchase record;  // with the sale's id
    };
    void AssignSale(const std::string& saleId);
    void OnStoreAnswer(const std::string& saleId, PURCHASE_RESULT result, OnSuccess onSuccess, OnFailure onFailure);
    void SendPurchaseSale(const Bought& bought, std::function<void(server::CallBase&)> onOk,
                          std::function<void(server::CallBase&)> onFail);
    void ApplyNoSales(bool noSales);
    void CheckTransaction(const Bought& bought, std::shared_ptr<server::CallPurchaseSale> reply, OnSuccess onSuccess);
    void SendPurchaseAnalytic(const Bought& bought);
    void SendPurchaseFailedAnalytic(const std::string& saleId);
    void Send(const kernel::IEvent& event);
    void SetInactivityCheckDisabled(bool disabled);

    EError lastOperationError_ = EError::NONE;
    int lastServerErrorCode_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace corebase
