#pragma once
// The spin "TEST_SPIN1" launched on a fresh account, whose first prize must be
// the resource "gold". TestSpinCall (scene "TestWebEngine") sends the
// spin-launch call itself and also expects the prize event the call publishes
// before its OK action; TestGachaSpin (scene "TestGacha") goes through
// GachaSpinSystem and its callbacks, as a frame routine.
#include <memory>
#include <string>
#include <vector>

#include "data/GachaRecords.h"
#include "devtools/selftests/SelfTestLogin.h"
#include "kernel/bus/BusConnection.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"

namespace kernel {
class DiContainer;
class IMessageBusGlobalSubscriber;
}  // namespace kernel
namespace server {
class CallSpinLaunch;
struct EventGachaCallSuccessful;
}  // namespace server
namespace modules {
class GachaSpinSystem;
}

namespace devtools {

// The prize list holds a prize and the first one's json is "gold".
bool FirstPrizeIsGold(const std::vector<corebase::GachaPrizesModel>& prizes);

class TestSpinCall : public ServerCallTest {
public:
    void TestSpin(std::shared_ptr<server::CallSpinLaunch> spinCall);
    void OnPrizes(const server::EventGachaCallSuccessful& event);

protected:
    void Run() override;

private:
    std::shared_ptr<kernel::IMessageBusGlobalSubscriber> _messageBus;
    kernel::BusConnection _prizes;
    bool eventReceived = false;
};

class TestGachaSpin : public ServerRoutineTest {
public:
    TestGachaSpin() : ServerRoutineTest(false, false) {}

    platform::Routine DoTest() override;
    platform::Routine TestSpinLaunch();

private:
    std::shared_ptr<modules::GachaSpinSystem> _gachaSpinSystem;
};

}  // namespace devtools
