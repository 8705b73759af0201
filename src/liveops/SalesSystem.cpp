/*
 * Keeps the sales warehouse in step with the player state and carries a sale's purchase from the
 * store to the server. Purchase asks the native store, OnStoreAnswer records the paid purchase as
 * pending and sends it, SendPurchaseSale settles that record by the server's reply, and
 * CheckTransaction decides which analytics follow. ClaimPendingPurchases sends recorded purchases
 * again through the same SendPurchaseSale. The steps share lastOperationError_ and
 * lastServerErrorCode_, which describe the latest operation, and alive_, by which late answers
 * notice that this object is gone.
 */
#include "liveops/SalesSystem.h"

#include "data/IGameDynamicModel.h"
#include "kernel/scenes/RestartManager.h"
#include "liveops/FunnelSystem.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "server/account/UserModel.h"
#include "server/calls/CallFactory.h"
#include "server/calls/StoreCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace corebase {

using Severity = kernel::ErrorEvent::ESeverity;

// The names become part of the analytics event ids, such as "SALE_ERROR_SERVER_ERROR", so changing
// one changes the id that is reported.
const char* SalesSystem::ErrorName(EError error) {
    switch (error) {
        case EError::NONE: return "NONE";
        case EError::INVALID_TOKEN: return "INVALID_TOKEN";
        case EError::NATIVE_CANCELED: return "NATIVE_CANCELED";
        case EError::NATIVE_ERROR: return "NATIVE_ERROR";
        case EError::SERVER_ERROR: return "SERVER_ERROR";
    }
    return "NONE";
}

// Every service is optional here: TryResolve may leave a null pointer, and the methods below test
// for it before use.
void SalesSystem::Inject(kernel::DiContainer& container) {
    callFactory = container.TryResolve<server::CallFactory>();
    salesWarehouse = container.TryResolve<IWarehouse<ISale>>();
    saleFactory = container.TryResolve<IFactory<ISale>>();
    dynamicModel = container.TryResolve<IGameDynamicModel>("localplayer");
    analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    if (auto manager = container.TryResolve<kernel::RestartManager>()) restartManager = manager.get();
    nativeInAppSystem = container.TryResolve<INativeInAppSystem>();
    userModel = container.TryResolve<server::UserModel>("localplayer");
    funnelSystem = container.TryResolve<IFunnelSystem>();
    preferences = container.TryResolve<platform::IPreferenceStore>();
    pendingPurchases = container.TryResolve<PendingPurchases>();
}

// Rebuilds the warehouse from the player state with new sale objects. Code that waits for an
// answer should keep the sale's id and look it up again, as OnStoreAnswer does, because an object
// held from before is no longer the registered one.
void SalesSystem::RefreshWarehouses() {
    if (!salesWarehouse || !dynamicModel || !saleFactory) return;
    salesWarehouse->Clear();
    for (const auto& id : dynamicModel->Sales()) {
        auto record = dynamicModel->GetSale(id);
        if (!record) continue;
        auto sale = saleFactory->Create();
        sale->AssociateWith(record);
        salesWarehouse->Register(id, sale);
        AssignSale(id);
    }
    // Packs are resolved once all sales are registered; until then InApp() of a new sale is null.
    salesWarehouse->ResolveAllReferences();
}

void SalesSystem::AssignSale(const std::string& saleId) {
    // The id last reported is kept in the preferences, so a refresh or a restart with the same
    // sale sends no second "Assigned" event. Without a preference store it is sent at each
    // refresh.
    if (preferences && preferences->GetString(kCurrentSale) == saleId) return;
    Send(kernel::DesignEvent(saleId, std::nullopt, std::vector<std::string>{"Sales", "Assigned"}));
    if (preferences) preferences->SetString(kCurrentSale, saleId);
}

void SalesSystem::Refresh(std::function<void()> onSuccess, OnFailure onFailure) {
    auto call = callFactory ? callFactory->Create<server::CallRefreshSales>() : nullptr;
    if (!call) {
        if (onFailure) onFailure();
        return;
    }
    // The callbacks capture this but do not keep it alive. The weak pointer expires together with
    // alive_, so it has to be tested before any member is touched.
    std::weak_ptr<bool> alive = alive_;
    call->Call(
        [this, alive, onSuccess](server::CallBase& done) {
            if (alive.expired()) return;
            lastServerErrorCode_ = done.errorCode;
            // The player state is emptied before the warehouse is rebuilt from it; in the other
            // order the withdrawn sales would be registered again.
            ApplyNoSales(static_cast<server::CallRefreshSales&>(done).noSales);
            RefreshWarehouses();
            if (onSuccess) onSuccess();
        },
        [this, alive, onFailure](server::CallBase& done) {
            if (alive.expired()) return;
            lastServerErrorCode_ = done.errorCode;
            if (onFailure) onFailure();
        });
}

// Changes only the player state. The warehouse follows through RefreshWarehouses, which both
// callers run next.
void SalesSystem::ApplyNoSales(bool noSales) {
    if (!noSales || !dynamicModel) return;
    for (const auto& id : dynamicModel->Sales()) dynamicModel->RemoveSale(id);
}

void SalesSystem::Purchase(const std::string& saleId, OnSuccess onSuccess, OnFailure onFailure) {
    auto sale = salesWarehouse ? salesWarehouse->Find(saleId) : nullptr;
    // An id that is not registered fails at once, leaving the last error fields as they were and
    // sending no analytics.
    if (!sale) {
        if (onFailure) onFailure();
        return;
    }
    lastOperationError_ = EError::NONE;
    lastServerErrorCode_ = 0;
    auto pack = sale->InApp();
    // With no pack or no store there is nothing to ask, but the attempt still goes through
    // OnStoreAnswer, so it is recorded as NATIVE_ERROR and reported like a failure of the store
    // itself.
    if (!pack || !nativeInAppSystem) {
        OnStoreAnswer(saleId, PURCHASE_RESULT::ERROR, std::move(onSuccess), std::move(onFailure));
        return;
    }
    // Switched off before the store is asked, so that even an immediate answer finds the calls in
    // the right order and leaves the check on.
    SetInactivityCheckDisabled(true);
    std::weak_ptr<bool> alive = alive_;
    nativeInAppSystem->Purchase(pack->sku, [this, alive, saleId, onSuccess, onFailure](PURCHASE_RESULT result) {
        if (alive.expired()) return;
        SetInactivityCheckDisabled(false);
        OnStoreAnswer(saleId, result, onSuccess, onFailure);
    });
}

void SalesSystem::OnStoreAnswer(const std::string& saleId, PURCHASE_RESULT result, OnSuccess onSuccess,
                                OnFailure onFailure) {
    // Looked up again by id, since a refresh may have rebuilt the warehouse while the store was
    // open.
    auto sale = salesWarehouse ? salesWarehouse->Find(saleId) : nullptr;
    auto pack = sale ? sale->InApp() : nullptr;
    if (result != PURCHASE_RESULT::SUCCESS || !pack) {
        // Set before the analytics call, which chooses its events by this field.
        lastOperationError_ = result == PURCHASE_RESULT::CANCEL ? EError::NATIVE_CANCELED : EError::NATIVE_ERROR;
        SendPurchaseFailedAnalytic(saleId);
        if (onFailure) onFailure();
        return;
    }
    // Dereferencing the store is valid here: a SUCCESS result comes only from its own callback,
    // while the path without a store passes ERROR.
    Bought bought{pack, PendingPurchase::FromStore(PendingPurchase::kSale, *pack, *nativeInAppSystem, "SALE", saleId)};
    // Recorded before the server is asked, so a purchase already paid for can still be claimed
    // later if the reply is lost or the game closes.
    if (pendingPurchases) pendingPurchases->Add(bought.record);
    std::weak_ptr<bool> alive = alive_;
    SendPurchaseSale(
        bought,
        [this, alive, bought, onSuccess](server::CallBase& done) {
            if (alive.expired()) return;
            // Takes shared ownership of the call, because the transaction check is asynchronous
            // and the reply must outlive this callback.
            auto reply = std::static_pointer_cast<server::CallPurchaseSale>(done.shared_from_this());
            CheckTransaction(bought, reply, onSuccess);
        },
        [this, alive, saleId, onFailure](server::CallBase& done) {
            if (alive.expired()) return;
            lastServerErrorCode_ = done.errorCode;
            lastOperationError_ = EError::SERVER_ERROR;
            SendPurchaseFailedAnalytic(saleId);
            if (onFailure) onFailure();
        });
}

// Serves new purchases and claimed ones alike. Whatever is particular to either, such as analytics
// and the error fields, belongs in onOk and onFail.
void SalesSystem::SendPurchaseSale(const Bought& bought, std::function<void(server::CallBase&)> onOk,
                                   std::function<void(server::CallBase&)> onFail) {
    auto call = callFactory ? callFactory->Create<server::CallPurchaseSale>() : nullptr;
    if (!call) {
        // The failure handlers expect a call to read the error from, so one is made locally and
        // never sent. onFail is run directly, which leaves the pending record in place for a later
        // claim.
        auto local = std::make_shared<server::CallPurchaseSale>();
        local->errorCode = server::ErrorCodes::UnexpectedException;
        onFail(*local);
        return;
    }
    call->Set("saleId", bought.record.saleId);
    call->SetPurchase(bought.record, idfa ? idfa() : std::string());
    std::weak_ptr<bool> alive = alive_;
    // The callbacks hold these two services themselves. The record is removed and the transaction
    // finished even when the sales system is gone by the time of the reply, which is why both
    // steps come before the alive test.
    auto pending = pendingPurchases;
    auto native = nativeInAppSystem;
    call->Call(
        [this, alive, bought, pending, native, onOk](server::CallBase& done) {
            // Granted: no longer pending, and the store's transaction is finished.
            if (pending) pending->Remove(bought.record.receipt);
            if (native) native->FinishTransaction(bought.record.sku);
            if (alive.expired()) return;
            ApplyNoSales(static_cast<server::CallPurchaseSale&>(done).noSales);
            RefreshWarehouses();
            onOk(done);
        },
        [bought, pending, onFail](server::CallBase& done) {
            // Only these two answers settle the purchase as refused and drop its record. After any
            // other error, such as a failed connection, the record stays and can be claimed again.
            // No alive test is needed here, as only captured values are used; onFail must guard
            // its own use of this.
            const bool final = done.errorCode == server::ErrorCodes::InAppNotFound ||
                               done.errorCode == server::ErrorCodes::InAppInvalidReceipt;
            if (pending && final) pending->Remove(bought.record.receipt);
            onFail(done);
        });
}

// Runs after the server has granted the sale, so while this object lives each path ends in
// onSuccess. Whether the transaction was confirmed shows only in lastOperationError_: NONE or
// INVALID_TOKEN.
void SalesSystem::CheckTransaction(const Bought& bought, std::shared_ptr<server::CallPurchaseSale> reply,
                                   OnSuccess onSuccess) {
    if (nativeInAppSystem && nativeInAppSystem->isTestAccount() && !testPurchaseAnalyticsEnabled) {
        lastOperationError_ = EError::NONE;
        SendPurchaseAnalytic(bought);
        if (onSuccess) onSuccess(reply);
        return;
    }
    auto call = callFactory ? callFactory->Create<server::CallTestTid>() : nullptr;
    if (!call) {
        // Without a call the transaction cannot be confirmed, so no purchase analytics are sent,
        // but the caller still learns of the grant.
        lastOperationError_ = EError::INVALID_TOKEN;
        if (onSuccess) onSuccess(reply);
        return;
    }
    call->Set("tid", reply->tid);
    std::weak_ptr<bool> alive = alive_;
    call->Call(
        [this, alive, bought, reply, onSuccess](server::CallBase& done) {
            if (alive.expired()) return;
            if (static_cast<server::CallTestTid&>(done).v) {
                lastOperationError_ = EError::NONE;
                SendPurchaseAnalytic(bought);
            } else {
                platform::Log::Warning("#InApp# The server did not confirm the transaction of the sale " +
                                       bought.record.saleId + "; no purchase analytics");
                lastOperationError_ = EError::INVALID_TOKEN;
            }
            if (onSuccess) onSuccess(reply);
        },
        [this, alive, bought, reply, onSuccess](server::CallBase& done) {
            if (alive.expired()) return;
            // The pack was granted with the reply of "Sales/Purchase": only its analytics are withheld.
            lastServerErrorCode_ = done.errorCode;
            lastOperationError_ = EError::INVALID_TOKEN;
            SendPurchaseFailedAnalytic(bought.record.saleId);
            if (onSuccess) onSuccess(reply);
        });
}

void SalesSystem::ClaimPendingPurchases() {
    if (!pendingPurchases) return;
    // A copy is walked because an answer may remove its record from pendingPurchases while the
    // loop is still running.
    const auto all = pendingPurchases->All();
    for (const auto& pending : all) {
        if (pending.kind != PendingPurchase::kSale) continue;
        auto sale = salesWarehouse ? salesWarehouse->Find(pending.saleId) : nullptr;
        std::shared_ptr<const InAppStaticModel> pack = sale ? sale->InApp() : nullptr;
        // The sale may have gone from the player state since it was paid for, or may now sell
        // another pack. A minimal pack is then made from the id and sku stored in the record, so
        // the claim still goes out for what was bought.
        if (!pack || pack->id != pending.inApp) {
            auto made = std::make_shared<InAppStaticModel>();
            made->id = pending.inApp;
            made->sku = pending.sku;
            pack = made;
        }
        Bought bought{pack, pending};
        platform::Log::Info("#InApp# Claiming the pending purchase of the sale " + pending.saleId);
        // A claim captures nothing of this object and skips CheckTransaction, so it sends no
        // purchase analytics and leaves the last error fields alone. When granted, it still
        // refreshes the warehouse inside SendPurchaseSale.
        SendPurchaseSale(
            bought, [](server::CallBase&) {},
            [saleId = pending.saleId](server::CallBase& done) {
                platform::Log::Warning("#InApp# The pending purchase of the sale " + saleId +
                                       " was not granted (error " + std::to_string(done.errorCode) + ")");
            });
    }
}

// Reports one purchase as several events: one business event, the sale's design event under its
// funnel, one resource event for each resource in the pack, and one design event for the pack. A
// pack with two resources gives five events.
void SalesSystem::SendPurchaseAnalytic(const Bought& bought) {
    const auto& pack = *bought.pack;
    const auto& r = bought.record;
    Send(kernel::BusinessEvent(pack.code, pack.id, r.priceValue, r.price, r.currencyCode, "SALE", r.receipt,
                               r.signature));
    const std::string funnel = funnelSystem ? funnelSystem->FunnelId() : std::string();
    Send(kernel::DesignEvent(r.saleId, std::nullopt, std::vector<std::string>{"Sales", funnel, "Purchased"}));
    // A resource without a type is still reported, with an empty type.
    for (int i = 0; i < pack.GetResourcesCount(); ++i)
        Send(kernel::ResourceEvent(kernel::ResourceEvent::EType::Addition, "SHOP", pack.id, pack.GetResourceAmount(i),
                                   pack.GetResourceType(i).value_or("")));
    Send(kernel::DesignEvent(pack.id, std::nullopt, std::vector<std::string>{"InApps", "Server", "Success"}));
}

// Reads lastOperationError_, so the caller must set it first. A cancelled purchase is not treated
// as an error: it sends design events and returns before the error event.
void SalesSystem::SendPurchaseFailedAnalytic(const std::string& saleId) {
    if (lastOperationError_ == EError::NATIVE_CANCELED) {
        Send(kernel::DesignEvent(saleId, std::nullopt, std::vector<std::string>{"Sales", "Canceled"}));
        // The event by funnel is added only for a player whose funnel number is zero or higher; a
        // negative number or a missing user model leaves just the general one.
        if (userModel && userModel->funnel >= 0) {
            const std::string funnel = funnelSystem ? funnelSystem->FunnelId() : std::string();
            Send(kernel::DesignEvent(saleId, std::nullopt, std::vector<std::string>{"Sales", funnel, "Canceled"}));
        }
        return;
    }
    const std::string name = ErrorName(lastOperationError_);
    // Only SERVER_ERROR is sent with severity Error. NATIVE_ERROR, for example, goes out as
    // "SALE_ERROR_NATIVE_ERROR" with severity Info.
    Send(kernel::ErrorEvent("SALE_ERROR_" + name,
                            lastOperationError_ == EError::SERVER_ERROR ? Severity::Error : Severity::Info,
                            "Failed to purchase sale with error " + name));
}

// Callers pass temporaries, so the pointer is good only until SendEvent returns. Without a
// provider the event is dropped.
void SalesSystem::Send(const kernel::IEvent& event) {
    if (analyticsProvider) analyticsProvider->SendEvent(&event);
}

void SalesSystem::SetInactivityCheckDisabled(bool disabled) {
    if (auto* manager = restartManager.Get()) manager->SetInactivityCheckDisabled(disabled);
}

}  // namespace corebase
