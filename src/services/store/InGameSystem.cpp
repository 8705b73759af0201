/*
 * Sends one purchase at a time to the game server and reports its end to the caller through one of
 * two callback kinds. Both Purchase overloads go through Send, which takes the lock and gives the
 * request a run number; OnOk or OnFail then releases the lock, sends any analytics and runs the
 * stored callback. The run number, the running call and the callbacks are shared state, so an
 * answer is accepted only while its number is still the current one.
 */
#include "services/store/InGameSystem.h"

#include "platform/core/Log.h"
#include "server/calls/CallFactory.h"
#include "server/calls/StoreCalls.h"
#include "server/protocol/ErrorCodes.h"

namespace services {

using corebase::PURCHASE_RESULT;

InGameSystem::~InGameSystem() {
    if (messageBus && subscribed_)
        messageBus->UnSubscribeFromGlobalBus<server::OnCallAnotherDeviceError, &InGameSystem::OnAnotherDevice>(this);
}

void InGameSystem::Inject(kernel::DiContainer& container) {
    callFactory = container.TryResolve<server::CallFactory>();
    analyticsProvider = container.TryResolve<kernel::IAnalyticsProvider>();
    messageBus = container.TryResolve<kernel::IMessageBusGlobalSubscriber>();
    // The flag keeps a repeated Inject from subscribing the handler twice, and tells the
    // destructor whether there is a subscription to remove.
    if (messageBus && !subscribed_) {
        messageBus->SubscribeToGlobalBus<server::OnCallAnotherDeviceError, &InGameSystem::OnAnotherDevice>(this);
        subscribed_ = true;
    }
}

void InGameSystem::Initialize() {
    // Raising the number disowns a call still in flight. For example, a purchase sent as run 1
    // finds run_ at 2 after Initialize, so its late answer is ignored, and its callback, cleared
    // below, never runs.
    ++run_;
    onPurchase_ = nullptr;
    onPurchaseEnds_ = nullptr;
    runningCall_.reset();
    lastPurchaseResult_ = PURCHASE_RESULT::SUCCESS;
}

bool InGameSystem::DropWhileRunning() const {
    if (lastPurchaseResult_ != PURCHASE_RESULT::IN_PROCESS) return false;
    platform::Log::Info("#InApp# A purchase with gems is running; the new request is dropped");
    return true;
}

void InGameSystem::Purchase(std::shared_ptr<const corebase::InGameStaticModel> good, const std::string& context,
                            OnPurchase onPurchase) {
    if (DropWhileRunning()) return;
    onPurchase_ = std::move(onPurchase);
    // The other callback kind is cleared so that one left from an earlier request can't be run by
    // this purchase's ending.
    onPurchaseEnds_ = nullptr;
    Send(std::move(good), context);
}

void InGameSystem::Purchase(std::shared_ptr<const corebase::InGameStaticModel> good, const std::string& context,
                            OnInGamePurchaseEnds onPurchaseEnds) {
    if (DropWhileRunning()) return;
    onPurchaseEnds_ = std::move(onPurchaseEnds);
    onPurchase_ = nullptr;
    Send(std::move(good), context);
}

void InGameSystem::Send(std::shared_ptr<const corebase::InGameStaticModel> good, const std::string& context) {
    context_ = context;
    inGame_ = std::move(good);
    lastPurchaseResult_ = PURCHASE_RESULT::IN_PROCESS;
    const int run = ++run_;
    auto call = callFactory && inGame_ ? callFactory->Create<server::CallInGame>() : nullptr;
    // With no call factory or a null good, the purchase fails before Send returns, so the caller's
    // callback runs inside Purchase itself. The local call carries a fatal result for callers that
    // expect a call object.
    if (!call) {
        auto local = std::make_shared<server::CallInGame>();
        local->result = server::ErrorCodes::ResultFatalError;
        OnFail(*local, run);
        return;
    }
    call->Set("inGame", inGame_->id);
    runningCall_ = call;
    // The answer may come after this object is destroyed. The lambdas test this weak pointer
    // before touching `this`, as alive_ expires with the object.
    std::weak_ptr<bool> alive = alive_;
    call->Call(
        [this, alive, run](server::CallBase& done) {
            if (!alive.expired()) OnOk(done, run);
        },
        [this, alive, run](server::CallBase& done) {
            if (!alive.expired()) OnFail(done, run);
        });
}

void InGameSystem::OnOk(server::CallBase& call, int run) {
    if (run != run_) return;
    runningCall_.reset();
    lastPurchaseResult_ = PURCHASE_RESULT::SUCCESS;
    // This reference is valid only until a callback runs: a callback may start another purchase,
    // which replaces inGame_. The events that read it are therefore sent first.
    const auto& good = *inGame_;
    SendEvent(kernel::DesignEvent(good.id, std::nullopt, std::vector<std::string>{context_, "InGame"}));
    SendEvent(kernel::ResourceEvent(kernel::ResourceEvent::EType::Substraction, context_, good.id, good.amount,
                                    good.resource));
    SendEvent(kernel::ResourceEvent(kernel::ResourceEvent::EType::Addition, context_, good.id, good.amount_result,
                                    good.result_resource));
    // The callback is moved out and its member cleared before it runs, so a purchase started from
    // inside it can store its own callback without being overwritten. The lock is already released
    // by then.
    if (auto done = std::move(onPurchase_)) {
        onPurchase_ = nullptr;
        done(PURCHASE_RESULT::SUCCESS);
    }
    if (auto done = std::move(onPurchaseEnds_)) {
        onPurchaseEnds_ = nullptr;
        done(std::static_pointer_cast<server::CallInGame>(call.shared_from_this()));
    }
}

void InGameSystem::OnFail(server::CallBase& call, int run) {
    if (run != run_) return;
    runningCall_.reset();
    lastPurchaseResult_ = PURCHASE_RESULT::ERROR;
    if (auto done = std::move(onPurchase_)) {
        onPurchase_ = nullptr;
        done(PURCHASE_RESULT::ERROR);
    }
    if (auto done = std::move(onPurchaseEnds_)) {
        onPurchaseEnds_ = nullptr;
        done(std::static_pointer_cast<server::CallInGame>(call.shared_from_this()));
    }
}

void InGameSystem::OnAnotherDevice(const server::OnCallAnotherDeviceError& e) {
    auto running = runningCall_.lock();
    // The event may concern another call, so only a match with the running one fails this
    // purchase. If that call reports failure again later, the callbacks are already gone and don't
    // run twice.
    if (running && running == e.CallObject) OnFail(*running, run_);
}

void InGameSystem::SendEvent(const kernel::IEvent& event) {
    if (analyticsProvider) analyticsProvider->SendEvent(&event);
}

}  // namespace services
