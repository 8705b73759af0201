/*
 * Launches one spin and checks its first prize, once with the server call alone and once through
 * the spin system. In the call test the prize event sets a flag, and the reply handler passes only
 * when the flag is set and the reply carries the prize too. In the routine test the callbacks
 * report failures, and Pass comes after the waits.
 */
#include "devtools/selftests/GachaSelfTests.h"

#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/Test.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "modules/gacha/GachaSpinSystem.h"
#include "server/calls/CallRecords.h"
#include "server/calls/ChestCalls.h"

namespace devtools {

namespace {
constexpr const char* kSpin = "TEST_SPIN1";
}

bool FirstPrizeIsGold(const std::vector<corebase::GachaPrizesModel>& prizes) {
    // The emptiness check must go first, as front() on an empty vector is undefined.
    return !prizes.empty() && prizes.front().json == "gold";
}

void TestSpinCall::Run() {
    _messageBus = Container().Resolve<kernel::IMessageBusGlobalSubscriber>();
    // Connected before Register, so the handler is in place before the spin can be sent.
    _prizes = _messageBus->Connect<server::EventGachaCallSuccessful, &TestSpinCall::OnPrizes>(this);
    Register(TestDevice::kName, true, [this] { TestSpin(Container().Resolve<server::CallSpinLaunch>()); });
}

void TestSpinCall::OnPrizes(const server::EventGachaCallSuccessful& event) {
    // Only sets the flag; a later event with another prize does not clear it.
    if (FirstPrizeIsGold(event.prizes)) eventReceived = true;
}

void TestSpinCall::TestSpin(std::shared_ptr<server::CallSpinLaunch> spinCall) {
    spinCall->Set("spin", kSpin);
    spinCall->Call(
        [this](server::CallBase& reply) {
            // The reply arrives as the base type; a failed cast gives null and counts as a
            // failure.
            auto* spin = dynamic_cast<server::CallSpinLaunch*>(&reply);
            if (spin && FirstPrizeIsGold(spin->prizes) && eventReceived)
                IntegrationTest::Pass();
            else
                IntegrationTest::Fail();
        },
        Failed());
}

platform::Routine TestGachaSpin::DoTest() {
    _gachaSpinSystem = _container->Resolve<modules::GachaSpinSystem>();
    co_await TestSpinLaunch();
    if (_failed) co_return;
    co_await platform::WaitSeconds(1);
    IntegrationTest::Pass();
}

platform::Routine TestGachaSpin::TestSpinLaunch() {
    _gachaSpinSystem->LaunchSpin(
        kSpin,
        [this](const std::vector<corebase::GachaPrizesModel>& prizes) {
            if (!FirstPrizeIsGold(prizes)) Fail("TestSpinLaunch wrong prize");
        },
        [this](int code) { Fail("TestSpinLaunch error: " + std::to_string(code)); });
    // Gives the callbacks 0.2 seconds to answer before DoTest looks at _failed.
    co_await platform::WaitSeconds(0.2);
}

}  // namespace devtools
