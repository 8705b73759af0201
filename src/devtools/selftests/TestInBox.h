#pragma once
// The inbox service against the game server (scene "TestInBox"), a
// diagnostic: registers a fresh account, logs what its inbox holds, claims
// the reward of the first message, logs the ids by expiration and passes a
// second later. It checks none of what it logs: only a failed registration or
// a SyncErrorEvent fails it.
#include <memory>

#include "kernel/bus/BusConnection.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"

namespace kernel {
class DiContainer;
class IMessageBusGlobalSubscriber;
}  // namespace kernel
namespace corebase {
class CoreInBoxSystem;
}
namespace server {
class CallInBoxClaim;
class UserController;
}  // namespace server

namespace devtools {

class TestInBox : public platform::Component {
public:
    void Start() override;

    void TestRegister();
    void OnSyncError(const kernel::SyncErrorEvent& event);
    platform::Routine DoTest();
    void OnClaimOk(server::CallInBoxClaim& call);
    void OnClaimError(server::CallInBoxClaim& call);

private:
    void LogAmounts() const;

    std::shared_ptr<corebase::CoreInBoxSystem> coreInBoxSystem;
    std::shared_ptr<server::UserController> _userController;
    kernel::DiContainer* _container = nullptr;
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    kernel::BusConnection _syncErrors;
    bool _failed = false;
};

}  // namespace devtools
