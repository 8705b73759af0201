/*
 * Checks resources, progress and purchases on an account that a registration has just set up. Each
 * Run resolves what it needs from the container, then hands Register an action that does the real
 * work. The tests that compare amounts read them before sending their call and again in its OK
 * action, and report through IntegrationTest. The subscription test creates no call of its own: a
 * local change of gold leads to its gems half.
 */
#include "devtools/selftests/ResourceCallSelfTests.h"

#include "data/IGameDynamicModel.h"
#include "devtools/selftests/IntegrationTest.h"
#include "kernel/di/DiContainer.h"
#include "modules/buildings/BuildingSystem.h"
#include "server/ServerTimeController.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/account/UserModel.h"
#include "server/account/view/UserController.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/CallFactory.h"
#include "server/calls/ItemCalls.h"
#include "server/engine/IWebCallEngine.h"

namespace devtools {

namespace {

// The amount of a resource the account must hold: a missing one is an error
// (inside an OK action the call engine makes it the call's failure).
int HeldAmount(const server::UserModel& player, const std::string& name) {
    // A resource held at 0 returns 0; only an absent entry throws.
    auto it = player.resources().find(name);
    if (it == player.resources().end()) throw std::runtime_error("the account has no resource " + name);
    return it->second.Value();
}

}  // namespace

void TestRegisterAndSubscribeResources::Run() {
    (void)Container().Resolve<server::IWebCallEngine>();
    Register(TestDevice::kName, true, [this] {
        // The handler must be in place before gold is raised, or it would miss the change that
        // leads to SubscribeGems.
        userController->SubscribeLocal("gold", [this](int) { SubscribeGems(); });
        userController->AddResourceAmount("gold", 100);
    });
}

void TestRegisterAndSubscribeResources::SubscribeGems() {
    // Drops the gold handler that led here, so a later gold change cannot start this method again.
    userController->UnSubscribeLocalAll();
    const int before = userController->GetResourceAmount("gems");
    auto b = userController->SubscribeLocal("gems", [before](int value) {
        // A call with the unchanged amount is tolerated: with 50 gems before, 50 is ignored, while
        // the 250 reached by the raise below would fail.
        if (value != before) IntegrationTest::Fail("Invocada la primera subscripcion y no debería");
    });
    // Has to precede the raise, otherwise this handler would receive the new amount.
    userController->UnSubscribeLocal(b);
    userController->SubscribeLocal("gems", [](int) { IntegrationTest::Pass(); });
    userController->AddResourceAmount("gems", 200);
}

void TestProgressCall::Run() {
    (void)Container().Resolve<server::IWebCallEngine>();
    auto callFactory = Container().Resolve<server::CallFactory>();
    (void)Container().Resolve<server::UserModel>("localplayer");
    auto dynamicModel = Container().Resolve<corebase::IGameDynamicModel>("localplayer");
    (void)Container().Resolve<server::UserView>("localUserView");
    Register(TestDevice::kName, true, [callFactory, dynamicModel] {
        auto callProgressSet = callFactory->Create<server::CallProgressSet>();
        callProgressSet->Set("chapter", "NEW_ONE");
        callProgressSet->Set("currentLevel", 5);
        callProgressSet->Call(
            [dynamicModel](server::CallBase&) {
                auto progress = dynamicModel->GetProgressByTemplateId("NEW_ONE");
                // The throw ends in the Failed() action, while a record at another level reports
                // the failure directly.
                if (!progress) throw std::runtime_error("no progress record NEW_ONE after the reply");
                if (progress->currentLevel == 5)
                    IntegrationTest::Pass();
                else
                    IntegrationTest::Fail();
            },
            Failed());
    });
}

void TestFillWarehouseCall::Run() {
    (void)Container().Resolve<server::IWebCallEngine>();
    auto callFactory = Container().Resolve<server::CallFactory>();
    auto player = Container().Resolve<server::UserModel>("localplayer");
    (void)Container().Resolve<server::UserView>("localUserView");
    Register(TestDevice::kName, true, [callFactory, player] {
        // Read before the call is sent and copied into the reply action, which needs the old
        // amounts to compare with.
        const int gems = HeldAmount(*player, "gems"), gold = HeldAmount(*player, "gold");
        auto callFillWarehouse = callFactory->Create<server::CallUserFillWarehouse>();
        callFillWarehouse->Set("resource", "gold");
        callFillWarehouse->Set("percentage", 1);
        callFillWarehouse->Call(
            [player, gems, gold](server::CallBase&) {
                // Both comparisons are strict: from 500 gems and 1000 gold, a reply that leaves
                // 490 and 1000 fails because gold did not grow.
                if (HeldAmount(*player, "gems") < gems && HeldAmount(*player, "gold") > gold)
                    IntegrationTest::Pass();
                else
                    IntegrationTest::Fail();
            },
            Failed());
    });
}

void TestBuyResourceWithPremium::Run() {
    (void)Container().Resolve<server::IWebCallEngine>();
    auto callConvertFactory = Container().Resolve<server::CallUserConvertResource::Factory>();
    auto player = Container().Resolve<server::UserModel>("localplayer");
    (void)Container().Resolve<server::UserView>("localUserView");
    auto buildingSystem = Container().Resolve<modules::BuildingSystem>();
    Register(TestDevice::kName, true, [callConvertFactory, player, buildingSystem] {
        buildingSystem->Init();  // its rules engine takes the resource definitions the registration loaded
        const int price = buildingSystem->GetPremiumForResource("gold", 5000);
        const int gems = HeldAmount(*player, "gems"), gold = HeldAmount(*player, "gold");
        // The cast is unchecked and relies on this factory creating CallUserConvertResource
        // objects.
        auto callConvert = std::static_pointer_cast<server::CallUserConvertResource>(callConvertFactory->CreateCall());
        callConvert->Set("resource", "gold");
        callConvert->Set("amount", 5000);
        callConvert->Call(
            [player, gems, gold, price](server::CallBase&) {
                // With 500 gems and a price of 40, exactly 460 must remain. Gold only has to grow;
                // the rise is not compared with 5000.
                if (HeldAmount(*player, "gems") == gems - price && HeldAmount(*player, "gold") > gold)
                    IntegrationTest::Pass();
                else
                    IntegrationTest::Fail();
            },
            Failed());
    });
}

void CallCharacterTest::Run() {
    (void)Container().Resolve<server::CallCharacterEvolve>();
    (void)Container().Resolve<server::ServerTimeController>();
    // The action is empty, so beyond registering the test only resolves the two contracts above.
    Register(TestDevice::kName, true, [] {});
}

}  // namespace devtools
