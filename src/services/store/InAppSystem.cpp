/*
 * Runs a real-money purchase from the request to the answer: the store is asked first, a paid
 * purchase is written to the pending list, the server is asked to grant it, and then the waiting
 * callback is answered. A granted purchase is, as a rule, checked with the server once more before
 * it is reported to analytics. One purchase runs at a time, marked by IN_PROCESS in
 * lastPurchaseResult_, and run_ numbers the purchases so that late answers can be told apart. Paid
 * purchases left on the pending list are claimed again through the same grant request, without a
 * waiting callback.
 */
#include "services/store/InAppSystem.h"

#include <algorithm>

#include "data/IGameStaticModel.h"
#include "kernel/scenes/RestartManager.h"
#include "platform/core/Log.h"
#include "platform/device/AdvertisingId.h"
#include "server/calls/CallFactory.h"
#include "server/calls/StoreCalls.h"
#include "server/protocol/ErrorCodes.h"
#include "services/analytics/AnalyticsSettings.h"

namespace services {

using corebase::PURCHASE_RESULT;

namespace {

void Info(const std::string& line) { platform::Log::Info("#InApp# " + line); }

}  // namespace

// Each dependency is optional, and a missing one leaves its member empty. Without a store a
// purchase ends with an error, without a call factory the grant fails at once, and without an
// analytics provider events are dropped.
void InAppSystem::Inject(kernel::DiContainer& container) {
    nativeInAppSystem = container.TryResolve<corebase::INativeInAppSystem>();
    analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    if (auto manager = container.TryResolve<kernel::RestartManager>()) restartManager = manager.get();
    analyticsSettings = container.TryResolve<AnalyticsSettings>();
    callFactory = container.TryResolve<server::CallFactory>();
    pendingPurchases = container.TryResolve<corebase::PendingPurchases>();
    staticModel = container.TryResolve<corebase::IGameStaticModel>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
}

void InAppSystem::OnInject() {
    // The flag keeps a repeated injection from subscribing twice, and tells OnDestroy whether
    // there is a subscription to end.
    if (messageBus && !subscribed_) {
        messageBus->SubscribeToGlobalBus<server::OnCallAnotherDeviceError, &InAppSystem::OnAnotherDevice>(this);
        subscribed_ = true;
    }
}

void InAppSystem::OnDestroy() {
    // The subscription points at this object, so it has to end before the object goes.
    if (messageBus && subscribed_)
        messageBus->UnSubscribeFromGlobalBus<server::OnCallAnotherDeviceError, &InAppSystem::OnAnotherDevice>(this);
    subscribed_ = false;
}

void InAppSystem::Initialize() {
    // A purchase of before a restart answers nobody any more.
    ++run_;
    onPurchase_ = nullptr;
    onPurchaseEnds_ = nullptr;
    runningCall_.reset();
    // Only a running purchase has the inactivity check switched off, so only then is it switched
    // on again. The test must come before the next line overwrites the state it reads.
    if (lastPurchaseResult_ == PURCHASE_RESULT::IN_PROCESS) SetInactivityCheckDisabled(false);
    lastPurchaseResult_ = PURCHASE_RESULT::SUCCESS;
}

std::string InAppSystem::GetIDFA() { return platform::AdvertisingIdOrDeviceModel(); }

// Both Purchase overloads call this before they store their callback; otherwise a refused request
// would replace the callback of the purchase that is running. Each overload passes null for the
// callback it does not have.
bool InAppSystem::RefuseWhileRunning(const OnPurchase& onPurchase, const OnPurchaseEnds& onPurchaseEnds) {
    if (lastPurchaseResult_ != PURCHASE_RESULT::IN_PROCESS) return false;
    Info("A purchase is running; the new request is answered at once and dropped");
    if (onPurchase) onPurchase(PURCHASE_RESULT::IN_PROCESS);
    if (onPurchaseEnds) onPurchaseEnds(LocalCall(server::ErrorCodes::ResultCallError));
    return true;
}

void InAppSystem::Purchase(std::shared_ptr<const corebase::InAppStaticModel> pack, const std::string& context,
                           OnPurchase onPurchase) {
    if (RefuseWhileRunning(onPurchase, nullptr)) return;
    onPurchase_ = std::move(onPurchase);
    // At most one of the two callbacks is set at a time. The later steps choose how to answer by
    // testing onPurchaseEnds_, so one left over from before would get the answer instead.
    onPurchaseEnds_ = nullptr;
    CommonPurchase(std::move(pack), context);
}

void InAppSystem::Purchase(std::shared_ptr<const corebase::InAppStaticModel> pack, const std::string& context,
                           OnPurchaseEnds onPurchaseEnds) {
    if (RefuseWhileRunning(nullptr, onPurchaseEnds)) return;
    onPurchaseEnds_ = std::move(onPurchaseEnds);
    onPurchase_ = nullptr;
    CommonPurchase(std::move(pack), context);
}

void InAppSystem::CommonPurchase(std::shared_ptr<const corebase::InAppStaticModel> pack, const std::string& context) {
    inApp_ = std::move(pack);
    context_ = context;
    // The answers of the store and the server carry this number and are compared with run_ when
    // they arrive. If purchase 4 is waiting and Initialize raises run_ to 5, an answer that
    // carries 4 reaches no callback.
    const int run = ++run_;
    if (!inApp_ || !nativeInAppSystem || !nativeInAppSystem->areNativeInAppsLoaded()) {
        if (!inApp_) platform::Log::Error("#InApp# A purchase without a pack; it fails");
        lastPurchaseResult_ = PURCHASE_RESULT::ERROR;
        OnPurchaseFinished(PURCHASE_RESULT::ERROR);
        return;
    }
    // Set before the store is called: if the answer came within that call, setting it afterwards
    // would overwrite the final result, and every later purchase would be refused as still
    // running.
    lastPurchaseResult_ = PURCHASE_RESULT::IN_PROCESS;
    // Stays off while the store and the server are working; CallPurchaseEvent switches the check
    // on again, or Initialize if the purchase is abandoned.
    SetInactivityCheckDisabled(true);
    TrackCheckoutInitiated();
    platform::Ref<InAppSystem> self(this);
    // The store may answer after this object is gone or after another run has begun, and either
    // case drops the answer.
    nativeInAppSystem->Purchase(inApp_->sku, [self, run](PURCHASE_RESULT result) {
        InAppSystem* system = self.Get();
        if (system && system->run_ == run) system->OnPurchaseFinished(result);
    });
}

void InAppSystem::TrackCheckoutInitiated() {
    // A pack the store does not offer is reported without a price; the store ends its purchase with ERROR.
    const corebase::NativeInApp* entry = nativeInAppSystem->Find(inApp_->sku);
    Send(kernel::CheckoutInitiatedEvent(inApp_->code, inApp_->id, entry ? entry->priceValue : 0.0f,
                                        entry ? entry->currencyCode : std::string()));
}

void InAppSystem::OnPurchaseFinished(PURCHASE_RESULT result) {
    if (result == PURCHASE_RESULT::SUCCESS) {
        // Pack and record travel together from here on, because inApp_ and context_ belong to the
        // next purchase as soon as one starts.
        Bought bought{inApp_, corebase::PendingPurchase::FromStore(corebase::PendingPurchase::kInApp, *inApp_,
                                                                   *nativeInAppSystem, context_)};
        // Written down before the server is asked: if the grant does not come through,
        // ClaimPendingPurchases can ask for it again from this record.
        if (pendingPurchases) pendingPurchases->Add(bought.record);
        RequestInApp(bought);
        return;
    }
    if (onPurchaseEnds_) {
        // The end callback takes its outcome from a call, so the store's result is written as a
        // code that CallPurchaseEvent translates back: -2 and -1 have cases of their own, and 2
        // falls to its default, ERROR.
        const int code = result == PURCHASE_RESULT::PURCHASING_UNAVAILABLE ? -2
                         : result == PURCHASE_RESULT::CANCEL               ? -1
                                                                           : 2;
        CallPurchaseEvent(LocalCall(code));
        return;
    }
    // The result callback is given the store's own last result here rather than the parameter, and
    // ERROR when there is no store.
    CallPurchaseEvent(nativeInAppSystem ? nativeInAppSystem->lastPurchaseResult() : PURCHASE_RESULT::ERROR);
}

// Makes a call that only carries a result and is not sent. Without a factory it is built directly,
// so the end callback gets an object in any case.
std::shared_ptr<server::CallInApp> InAppSystem::LocalCall(int result) {
    std::shared_ptr<server::CallInApp> call = callFactory ? callFactory->Create<server::CallInApp>() : nullptr;
    if (!call) call = std::make_shared<server::CallInApp>();
    call->result = result;
    return call;
}

// Shared by new purchases and claims of pending ones. It settles the pending list and the store's
// transaction itself and leaves the answer to the two actions. It returns the call it sent, or
// null when none could be made; onFail has then already run.
std::shared_ptr<server::CallBase> InAppSystem::SendInApp(const Bought& bought,
                                                        std::function<void(server::CallBase&)> onOk,
                                                        std::function<void(server::CallBase&)> onFail) {
    auto call = callFactory ? callFactory->Create<server::CallInApp>() : nullptr;
    if (!call) {
        auto local = LocalCall(server::ErrorCodes::ResultFatalError);
        onFail(*local);
        return nullptr;
    }
    call->SetPurchase(bought.record, GetIDFA());
    // The actions hold the list and the store directly instead of going through this object, so a
    // grant is still settled when the system has been destroyed in the meantime.
    auto pending = pendingPurchases;
    auto native = nativeInAppSystem;
    call->Call(
        [bought, pending, native, onOk](server::CallBase& done) {
            // Granted: the store's transaction is finished and the purchase is no longer pending.
            if (pending) pending->Remove(bought.record.receipt);
            // The record is removed and the transaction finished before onOk runs, so whatever the
            // callback starts finds this purchase settled.
            if (native) native->FinishTransaction(bought.record.sku);
            onOk(done);
        },
        [bought, pending, onFail](server::CallBase& done) {
            // Any other failure, such as a server that was not reached, leaves the record on the
            // list for a later claim.
            if (pending && IsFinalRefusal(done.errorCode)) pending->Remove(bought.record.receipt);
            onFail(done);
        });
    return call;
}

void InAppSystem::RequestInApp(const Bought& bought) {
    // The number is read, not raised: the grant belongs to the same run as the store purchase
    // before it.
    const int run = run_;
    platform::Ref<InAppSystem> self(this);
    // Remembered so that OnAnotherDevice can recognise the call of the running purchase. It is
    // held weakly and does not keep the call alive.
    runningCall_ = SendInApp(
        bought,
        [self, bought, run](server::CallBase& done) {
            if (InAppSystem* system = self.Get()) system->OnInAppOk(done, bought, run);
        },
        [self, run](server::CallBase& done) {
            if (InAppSystem* system = self.Get()) system->OnInAppFailed(done, run);
        });
}

bool InAppSystem::IsFinalRefusal(int errorCode) {
    // The server will never grant this receipt (unknown pack, bad or replayed receipt).
    return errorCode == server::ErrorCodes::InAppNotFound || errorCode == server::ErrorCodes::InAppInvalidReceipt;
}

void InAppSystem::OnInAppOk(server::CallBase& call, const Bought& bought, int run) {
    // The cast holds because this is reached only from the call that SendInApp created as a
    // CallInApp.
    auto& reply = static_cast<server::CallInApp&>(call);
    const bool testAccount = nativeInAppSystem && nativeInAppSystem->isTestAccount();
    const bool testAnalytics = analyticsSettings && analyticsSettings->areTestPurchaseAnalyticsEnabled();
    if (testAccount && !testAnalytics)
        SendEventsToAnalytics(bought);
    else
        VerifyInApp(bought, reply.tid);
    // The steps above concern the purchase, which is granted whoever is waiting, so they also run
    // for an outdated run. Only the answer to the callback is tied to the current one.
    if (run != run_) return;
    // Reset before the callback is called, since the callback may start a new purchase whose call
    // must not be cleared here.
    runningCall_.reset();
    if (onPurchaseEnds_)
        CallPurchaseEvent(std::static_pointer_cast<server::CallInApp>(reply.shared_from_this()));
    else
        CallPurchaseEvent(PURCHASE_RESULT::SUCCESS);
}

void InAppSystem::OnInAppFailed(server::CallBase& call, int run) {
    if (run != run_) return;
    runningCall_.reset();
    // The end callback gets the failed call and can read the details from it; the result callback
    // learns only ERROR.
    if (onPurchaseEnds_)
        CallPurchaseEvent(std::static_pointer_cast<server::CallInApp>(call.shared_from_this()));
    else
        CallPurchaseEvent(PURCHASE_RESULT::ERROR);
}

void InAppSystem::OnAnotherDevice(const server::OnCallAnotherDeviceError& e) {
    // The call engine ends such a call with neither action: the purchase ends here, as failed.
    auto running = runningCall_.lock();
    // The event can concern any call, so it is compared with the one remembered. Claims of pending
    // purchases are not remembered and are ignored here. The locked pointer also keeps the call
    // alive until the purchase has ended.
    if (!running || running != e.CallObject) return;
    Info("The grant was refused for a session open on another device; the purchase ends as failed");
    // Neither action of SendInApp has run, so the record stays on the pending list and can be
    // claimed later.
    OnInAppFailed(*running, run_);
}

// Restores the idle state first and calls back last, so that the callback can start the next
// purchase without being refused.
void InAppSystem::CallPurchaseEvent(std::shared_ptr<server::CallInApp> call) {
    SetInactivityCheckDisabled(false);
    switch (call->result) {
        case -2: lastPurchaseResult_ = PURCHASE_RESULT::PURCHASING_UNAVAILABLE; break;
        case -1: lastPurchaseResult_ = PURCHASE_RESULT::CANCEL; break;
        case 1: lastPurchaseResult_ = PURCHASE_RESULT::SUCCESS; break;
        // Takes in 0, the server not reached, as well as 2 and any other code.
        default: lastPurchaseResult_ = PURCHASE_RESULT::ERROR; break;
    }
    // Moved to a local variable before the call because the callback may store a new one through
    // Purchase. The member is then set to null explicitly, as a std::function that was moved from
    // has no specified content.
    if (auto done = std::move(onPurchaseEnds_)) {
        onPurchaseEnds_ = nullptr;
        done(std::move(call));
    }
}

void InAppSystem::CallPurchaseEvent(PURCHASE_RESULT result) {
    SetInactivityCheckDisabled(false);
    // Set before the callback runs, for the same reason as in the other overload: while it still
    // read IN_PROCESS, a purchase started from the callback would be refused.
    lastPurchaseResult_ = result;
    if (auto done = std::move(onPurchase_)) {
        onPurchase_ = nullptr;
        done(result);
    }
}

// Asks the server about the transaction id of a granted purchase and reports the purchase to
// analytics only when it is confirmed. The steps are reported too, as "Started" and then "Success"
// or "Failed". Nobody waits for the outcome, and the player's purchase does not depend on it.
void InAppSystem::VerifyInApp(const Bought& bought, const std::string& tid) {
    Design(bought.pack->id, {"InApps", "Server", "Started"});
    auto call = callFactory ? callFactory->Create<server::CallTestTid>() : nullptr;
    // Without a call factory the report ends after "Started".
    if (!call) return;
    call->Set("tid", tid);
    platform::Ref<InAppSystem> self(this);
    call->Call(
        [self, bought](server::CallBase& done) {
            InAppSystem* system = self.Get();
            if (!system) return;
            system->Design(bought.pack->id, {"InApps", "Server", "Success"});
            // "Success" above says that the check was answered, not that it was positive; the
            // purchase events follow only when v is true.
            if (static_cast<server::CallTestTid&>(done).v) system->SendEventsToAnalytics(bought);
        },
        [self, bought](server::CallBase& done) {
            InAppSystem* system = self.Get();
            if (!system) return;
            std::string error;
            // Two error codes are reported by name and any other as its number, so a code of 17
            // reads "17".
            if (done.errorCode == static_cast<int>(EServerCheckError::NotFound)) error = "NotFound";
            else if (done.errorCode == static_cast<int>(EServerCheckError::InvalidReceipt)) error = "InvalidReceipt";
            else error = std::to_string(done.errorCode);
            system->Design(bought.pack->id, {"InApps", "Server", "Failed"},
                           std::map<std::string, std::string>{{"error:", error}});
            system->Send(kernel::ErrorEvent(error, kernel::ErrorEvent::ESeverity::Info,
                                            "Failed to check InApp purchase of " + bought.pack->id +
                                                " with the server."));
        });
}

// Sends one design event, one business event and then an Addition for each filled resource slot of
// the pack.
void InAppSystem::SendEventsToAnalytics(const Bought& bought) {
    const auto& pack = *bought.pack;
    // Price, currency and context come from the saved record and not from the store's present
    // offer, so a purchase claimed later is reported as it was when it was paid.
    const auto& r = bought.record;
    Design(pack.id, {r.context, "InApp"});
    Send(kernel::BusinessEvent(pack.code, pack.id, r.priceValue, r.price, r.currencyCode, r.context, r.receipt,
                               r.signature));
    for (int i = 0; i < pack.GetResourcesCount(); ++i) {
        const int amount = pack.GetResourceAmount(i);
        const std::string resource = pack.GetResourceType(i).value_or("");
        // Skips slots without an amount, without a type or marked as empty: a pack with 100 gems
        // in one slot and an amount of 0 in the next sends a single event.
        if (amount > 0 && !resource.empty() && resource != corebase::InAppStaticModel::kEmptySlot)
            Send(kernel::ResourceEvent(kernel::ResourceEvent::EType::Addition, r.context, pack.id, amount, resource));
    }
}

// Returns the number of claims it started, not of those granted, since the answers may come after
// it has returned.
int InAppSystem::ClaimPendingPurchases() {
    if (!pendingPurchases) return 0;
    int claimed = 0;
    // A copy, because the answer to a claim may remove its record from the list while this loop
    // still runs.
    const auto all = pendingPurchases->All();
    for (const auto& pending : all) {
        if (pending.kind != corebase::PendingPurchase::kInApp) continue;
        auto pack = staticModel ? staticModel->GetInApp(pending.inApp) : nullptr;
        if (!pack) {
            platform::Log::Error("#InApp# A pending purchase names the pack " + pending.inApp +
                                 ", which the game data lacks; it is kept");
            // Without static data no pack is found, so every record of this kind is kept and none
            // is claimed.
            continue;
        }
        Info("Claiming the pending purchase of " + pack->id);
        ++claimed;
        platform::Ref<InAppSystem> self(this);
        // Takes no run number and leaves runningCall_ alone: no callback waits for a claim, and a
        // purchase that starts meanwhile is not disturbed by its answer.
        SendInApp(
            Bought{pack, pending},
            [self, bought = Bought{pack, pending}](server::CallBase& done) {
                if (InAppSystem* system = self.Get())
                    system->VerifyInApp(bought, static_cast<server::CallInApp&>(done).tid);
            },
            [id = pack->id](server::CallBase& done) {
                // Only reports the failure; whether the record stays on the list was decided in
                // SendInApp before this runs.
                platform::Log::Warning("#InApp# The pending purchase of " + id + " was not granted (error " +
                                       std::to_string(done.errorCode) + ")");
            });
    }
    return claimed;
}

void InAppSystem::RestorePurchases(OnRestore done) {
    // The record of a running purchase may already be on the list, and claiming it here would ask
    // the server for the same grant twice.
    if (lastPurchaseResult_ == corebase::PURCHASE_RESULT::IN_PROCESS) {
        Info("A restore while a purchase runs finds nothing");
        if (done) done({});
        return;
    }
    RestoreResult result;
    std::vector<std::string> covered;  // the skus of the pending purchases
    // Gathered before the claims start, because a granted claim removes its record. Records of
    // every kind count here, not only those ClaimPendingPurchases handles.
    if (pendingPurchases)
        for (const auto& pending : pendingPurchases->All()) covered.push_back(pending.sku);
    result.pendingClaims = ClaimPendingPurchases();
    // The claims are still counted without a store, and storeAnswered stays false.
    if (!nativeInAppSystem) {
        if (done) done(result);
        return;
    }
    // The action works on its own copies and does not touch this object, so it may run after the
    // system is gone. With one claimed record for sku "a" and a store that lists "a" and "b",
    // otherSkus holds "b" and found() gives 1 + 1 = 2.
    nativeInAppSystem->RestorePurchases(
        [result, covered, done = std::move(done)](bool answered, std::vector<std::string> skus) mutable {
            result.storeAnswered = answered;
            for (auto& sku : skus)
                if (std::find(covered.begin(), covered.end(), sku) == covered.end()) result.otherSkus.push_back(sku);
            Info("The restore found " + std::to_string(result.found()) + " purchases");
            if (done) done(result);
        });
}

void InAppSystem::SetInactivityCheckDisabled(bool disabled) {
    if (auto* manager = restartManager.Get()) manager->SetInactivityCheckDisabled(disabled);
}

void InAppSystem::Send(const kernel::IEvent& event) {
    // The callers pass temporaries, so the pointer is good only until this call returns.
    if (analyticsProvider) analyticsProvider->SendEvent(&event);
}

void InAppSystem::Design(const std::string& name, std::vector<std::string> categories,
                         std::optional<std::map<std::string, std::string>> parameters) {
    Send(kernel::DesignEvent(name, std::move(parameters), std::move(categories)));
}

}  // namespace services
