/*
 * Logs the state of a player's inbox and sends one claim, whose answer arrives through the two
 * callbacks. DoTest reads the messages, logs the balances, sends the claim and goes on without
 * waiting for its result. The balances are logged again by whichever callback runs, so the log
 * shows them before and after.
 */
#include "devtools/selftests/TestInBox.h"

#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/SelfTestLogin.h"
#include "devtools/selftests/Test.h"
#include "liveops/inbox/CoreInBoxSystem.h"
#include "platform/core/Log.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/account/view/UserController.h"
#include "server/calls/StoreCalls.h"

namespace devtools {

using platform::Log;

void TestInBox::LogAmounts() const {
    Log::Info("GOLD " + std::to_string(_userController->GetResourceAmount("gold")));
    Log::Info("GEM " + std::to_string(_userController->GetResourceAmount("gems")));
}

platform::Routine TestInBox::DoTest() {
    _userController = _container->Resolve<server::UserController>();
    coreInBoxSystem = _container->Resolve<corebase::CoreInBoxSystem>();
    Log::Info("MessageCount " + std::to_string(coreInBoxSystem->GetMessageCount()));
    const auto ids = coreInBoxSystem->GetMessagesIds();
    // An empty inbox skips the claim, and the test still goes on to pass.
    if (!ids.empty()) {
        Log::Info("MESSAGE index0 = " + ids[0]);
        if (const corebase::Message* message = coreInBoxSystem->GetMessage(ids[0])) {
            Log::Info("TITULO " + message->title.GetText());
            Log::Info("FROM: " + message->from);
            Log::Info("LOOT " + std::to_string(message->body.loot.size()));
            for (const auto& prize : message->body.loot)
                Log::Info("LOOT " + prize.json + "  " + std::to_string(prize.value));
            // These amounts are the baseline for those that the callbacks log.
            LogAmounts();
            // Both callbacks capture this component, so it must still exist when the answer comes.
            coreInBoxSystem->Claim(
                message->id, [this](server::CallInBoxClaim& call) { OnClaimOk(call); },
                [this](server::CallInBoxClaim& call) { OnClaimError(call); });
        }
    }
    // An id for which no message is found is skipped.
    for (const auto& id : coreInBoxSystem->GetSortedMessagesIds())
        if (const corebase::Message* message = coreInBoxSystem->GetMessage(id))
            Log::Info("SORTED ID " + id + "  EXPIRATION " + std::to_string(message->expiration));
    // The second gives the claim's answer time to reach the log before the test is reported as
    // passed.
    co_await platform::WaitSeconds(1);
    IntegrationTest::Pass();
}

void TestInBox::OnClaimOk(server::CallInBoxClaim&) {
    Log::Info("CLAIM OK");
    LogAmounts();
}

void TestInBox::OnClaimError(server::CallInBoxClaim& call) {
    Log::Info("CLAIM ERROR " + std::to_string(call.errorCode));
    LogAmounts();
}

}  // namespace devtools
