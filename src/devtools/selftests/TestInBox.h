#pragma once
// The inbox service against the game server (scene "TestInBox"), a
// diagnostic: registers a fresh account, logs what its inbox holds, claims
// the reward of the first message, logs the ids by expiration and passes a
// second later. It checks none of what it logs: only a failed registration or
// a SyncErrorEvent fails it.
#include <memory>

#include "devtools/selftests/SelfTestLogin.h"
#include "platform/core/Routine.h"

namespace corebase {
class CoreInBoxSystem;
}
namespace server {
class CallInBoxClaim;
class UserController;
}  // namespace server

namespace devtools {

class TestInBox : public ServerRoutineTest {
public:
    TestInBox() : ServerRoutineTest(true, true) {}

    platform::Routine DoTest() override;
    void OnClaimOk(server::CallInBoxClaim& call);
    void OnClaimError(server::CallInBoxClaim& call);

private:
    void LogAmounts() const;

    std::shared_ptr<corebase::CoreInBoxSystem> coreInBoxSystem;
    std::shared_ptr<server::UserController> _userController;
};

}  // namespace devtools
