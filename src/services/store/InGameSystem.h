#pragma once
// Purchase of a good of the static data paid with a resource of the account
// (boosters for gems): the game server decides ("Buy/InGame") and its reply
// brings the cost and the gain into the account; nothing changes locally.
// One purchase at a time: while one runs, a new request is dropped without
// an answer (its callback never runs) and changes nothing; the running one
// answers its own caller. The lock is released by the server's answer, by
// its refusal for a session open on another device, and by Initialize.
#include <functional>
#include <memory>
#include <string>

#include "data/InGameStaticModel.h"
#include "data/PurchaseResult.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "server/calls/CallEvents.h"
#include "services/store/IInAppSystem.h"

namespace server {
class CallFactory;
class CallInGame;
}  // namespace server

namespace services {

using OnInGamePurchaseEnds = std::function<void(std::shared_ptr<server::CallInGame>)>;

class IInGameSystem {
public:
    virtual ~IInGameSystem() = default;
    virtual std::shared_ptr<const corebase::InGameStaticModel> InGame() const = 0;
    virtual corebase::PURCHASE_RESULT LastPurchaseResult() const = 0;
    virtual void Purchase(std::shared_ptr<const corebase::InGameStaticModel> good, const std::string& context,
                          OnPurchase onPurchase) = 0;
};

class InGameSystem : public IInGameSystem, public kernel::IInjectable {
public:
    std::shared_ptr<server::CallFactory> callFactory;
    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;

    ~InGameSystem() override;
    void Inject(kernel::DiContainer& container) override;

    void Initialize();
    std::shared_ptr<const corebase::InGameStaticModel> InGame() const override { return inGame_; }
    corebase::PURCHASE_RESULT LastPurchaseResult() const override { return lastPurchaseResult_; }
    void Purchase(std::shared_ptr<const corebase::InGameStaticModel> good, const std::string& context,
                  OnPurchase onPurchase) override;
    void Purchase(std::shared_ptr<const corebase::InGameStaticModel> good, const std::string& context,
                  OnInGamePurchaseEnds onPurchaseEnds);
    const std::string& context() const { return context_; }

private:
    bool DropWhileRunning() const;
    void Send(std::shared_ptr<const corebase::InGameStaticModel> good, const std::string& context);
    void OnOk(server::CallBase& call, int run);
    void OnFail(server::CallBase& call, int run);
    void OnAnotherDevice(const server::OnCallAnotherDeviceError& e);
    void SendEvent(const kernel::IEvent& event);

    corebase::PURCHASE_RESULT lastPurchaseResult_ = corebase::PURCHASE_RESULT::SUCCESS;
    std::shared_ptr<const corebase::InGameStaticModel> inGame_;
    std::string context_;
    OnPurchase onPurchase_;
    OnInGamePurchaseEnds onPurchaseEnds_;
    int run_ = 0;
    std::weak_ptr<server::CallBase> runningCall_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool subscribed_ = false;
};

}  // namespace services
