#pragma once
// The game's real-money purchase service. A purchase runs the store purchase
// through the native store layer, keeps the paid purchase in the pending
// purchases (data folder) and sends its receipt to the game server
// ("Buy/InApp"); the caller is answered as soon as that call ends, or at once
// when the store purchase failed. Then the server confirms the transaction
// ("Buy/Test"), and only when it answers `v` are the purchase's design,
// business and resource records sent. The pack's goods reach the account
// only through the reply of "Buy/InApp".
//
// One purchase at a time: LastPurchaseResult IN_PROCESS is the lock, taken
// before the store is asked and released by every ending: the store's
// answer, the server's answer, the server's refusal for a session open on
// another device, and a new Initialize (a restart). The store's transaction
// is finished only once the server has granted it; a purchase whose grant
// did not arrive is claimed again at the next start (ClaimPendingPurchases).
//
//   {"type": "InAppSystem"}
#include <memory>
#include <optional>
#include <string>

#include "data/INativeInAppSystem.h"
#include "data/PendingPurchases.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "server/calls/CallEvents.h"
#include "services/store/IInAppSystem.h"

namespace kernel {
class RestartManager;
}
namespace server {
class CallFactory;
class CallBase;
}  // namespace server
namespace corebase {
class IGameStaticModel;
}

namespace services {

struct AnalyticsSettings;

class InAppSystem : public platform::Component, public IInAppSystem, public kernel::IInjectable {
public:
    // The error codes the transaction check names in its failure records.
    enum class EServerCheckError { NotFound = 800, InvalidReceipt = 803 };

    std::shared_ptr<corebase::INativeInAppSystem> nativeInAppSystem;
    std::shared_ptr<kernel::IAnalyticsProvider> analyticsProvider;
    platform::Ref<kernel::RestartManager> restartManager;
    std::shared_ptr<AnalyticsSettings> analyticsSettings;
    std::shared_ptr<server::CallFactory> callFactory;
    std::shared_ptr<corebase::PendingPurchases> pendingPurchases;
    std::shared_ptr<corebase::IGameStaticModel> staticModel;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;

    void Inject(kernel::DiContainer& container) override;
    void OnInject() override;
    void OnDestroy() override;

    std::shared_ptr<const corebase::InAppStaticModel> InApp() const override { return inApp_; }
    corebase::PURCHASE_RESULT LastPurchaseResult() const override { return lastPurchaseResult_; }
    void Initialize() override;
    void Purchase(std::shared_ptr<const corebase::InAppStaticModel> pack, const std::string& context,
                  OnPurchase onPurchase) override;
    void Purchase(std::shared_ptr<const corebase::InAppStaticModel> pack, const std::string& context,
                  OnPurchaseEnds onPurchaseEnds) override;

    // The pending in-app purchases of earlier runs, claimed again (each once
    // per call); granted ones are finished in the store and reported.
    // Returns how many were claimed.
    int ClaimPendingPurchases();
    // A restore: the pending purchases claimed again, then the store asked for
    // its open transactions. While a purchase runs it finds nothing.
    void RestorePurchases(OnRestore done) override;

    // The device's advertising identifier, or its model name when ad
    // tracking is limited, there is none or the device cannot answer.
    static std::string GetIDFA();

    const std::string& context() const { return context_; }

private:
    // What the check and the analytics of one purchase need, kept with it.
    struct Bought {
        std::shared_ptr<const corebase::InAppStaticModel> pack;
        corebase::PendingPurchase record;
    };

    void CommonPurchase(std::shared_ptr<const corebase::InAppStaticModel> pack, const std::string& context);
    bool RefuseWhileRunning(const OnPurchase& onPurchase, const OnPurchaseEnds& onPurchaseEnds);
    void TrackCheckoutInitiated();
    void OnPurchaseFinished(corebase::PURCHASE_RESULT result);
    void RequestInApp(const Bought& bought);
    // "Buy/InApp" for the purchase; `onOk` and `onFail` run after the pending list is kept up to date.
    std::shared_ptr<server::CallBase> SendInApp(const Bought& bought, std::function<void(server::CallBase&)> onOk,
                   std::function<void(server::CallBase&)> onFail);
    void OnInAppOk(server::CallBase& call, const Bought& bought, int run);
    void OnInAppFailed(server::CallBase& call, int run);
    void VerifyInApp(const Bought& bought, const std::string& tid);
    void SendEventsToAnalytics(const Bought& bought);
    // The end of a purchase: the inactivity check back on, LastPurchaseResult
    // set, and the caller's callback run (the end callback with the call, or
    // the result callback with the result).
    void CallPurchaseEvent(std::shared_ptr<server::CallInApp> call);
    void CallPurchaseEvent(corebase::PURCHASE_RESULT result);
    std::shared_ptr<server::CallInApp> LocalCall(int result);
    void OnAnotherDevice(const server::OnCallAnotherDeviceError& e);
    void SetInactivityCheckDisabled(bool disabled);
    void Send(const kernel::IEvent& event);
    void Design(const std::string& name, std::vector<std::string> categories,
                std::optional<std::map<std::string, std::string>> parameters = std::nullopt);
    static bool IsFinalRefusal(int errorCode);

    corebase::PURCHASE_RESULT lastPurchaseResult_ = corebase::PURCHASE_RESULT::SUCCESS;
    std::shared_ptr<const corebase::InAppStaticModel> inApp_;
    OnPurchase onPurchase_;
    OnPurchaseEnds onPurchaseEnds_;
    std::string context_;
    int run_ = 0;  // each purchase's answers are taken only by that purchase
    std::weak_ptr<server::CallBase> runningCall_;
    bool subscribed_ = false;
};

}  // namespace services
