/*
 * Runs two purchases against the game server and judges each by the change in the player's
 * resource amounts. Both tests register first, read the balances inside the registration's
 * callback, send the call and compare in its success callback. The in-app test then chains a
 * second call that checks the transaction id, so its pass comes from the innermost callback.
 */
#include "devtools/selftests/PurchaseCallSelfTests.h"

#include "devtools/selftests/IntegrationTest.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Log.h"
#include "server/account/UserModel.h"
#include "server/account/view/UserController.h"
#include "server/calls/StoreCalls.h"
#include "server/engine/IWebCallEngine.h"

namespace devtools {

void TestInAppCall::Run() {
    (void)Container().Resolve<server::IWebCallEngine>();
    (void)Container().Resolve<server::UserModel>("localplayer");
    (void)Container().Resolve<server::UserView>("localUserView");
    // The starting balance is read inside the callback and captured by value, so the reply is
    // compared with the amount held just before the purchase is sent.
    Register(TestDevice::kName, true, [this] {
        const int gems = userController->GetResourceAmount("gems");
        auto callInApp = Container().Resolve<server::CallInApp>();
        callInApp->Set("inApp", "test_inapp");
        callInApp->Call(
            [this, gems](server::CallBase& purchase) {
                // Exactly ten gems more are required: 50 before must read 60 now, otherwise the
                // transaction check is not sent.
                if (userController->GetResourceAmount("gems") != gems + 10) {
                    IntegrationTest::Fail("No se han actualizado las gemas");
                    return;
                }
                auto callTestTid = Container().Resolve<server::CallTestTid>();
                // The cast relies on the success callback receiving the CallInApp that was sent,
                // whose tid is the one to check.
                callTestTid->Set("tid", static_cast<server::CallInApp&>(purchase).tid);
                callTestTid->Call(
                    [](server::CallBase& check) {
                        if (static_cast<server::CallTestTid&>(check).v)
                            IntegrationTest::Pass();
                        else
                            IntegrationTest::Fail("TID not valid");
                    },
                    Failed("Error TID call"));
            },
            Failed("Error en la llamada de InApp"));
    });
}

void TestInGameCall::Run() {
    (void)Container().Resolve<server::IWebCallEngine>();
    (void)Container().Resolve<server::UserModel>("localplayer");
    (void)Container().Resolve<server::UserView>("localUserView");
    Register(TestDevice::kName, true, [this] {
        const int gems = userController->GetResourceAmount("gems"), gold = userController->GetResourceAmount("gold");
        userController->SubscribeLocal(
            "gems", [](int value) { platform::Log::Info("GEMAS CAMBIADAS A " + std::to_string(value)); });
        auto callInGame = Container().Resolve<server::CallInGame>();
        callInGame->Set("inGame", "test_ingame");
        callInGame->Call(
            [this, gems, gold](server::CallBase&) {
                // The cost is tested by adding it back: 20 gems before and 15 after match, while
                // gold must be exactly 10000 higher.
                if (gems == userController->GetResourceAmount("gems") + 5 &&
                    userController->GetResourceAmount("gold") == gold + 10000)
                    IntegrationTest::Pass();
                else
                    IntegrationTest::Fail("No se han actualizado las gemas y el oro");
            },
            [](server::CallBase& call) {
                IntegrationTest::Fail("Error en la llamada de InGame. ErrorCode=" + std::to_string(call.errorCode));
            });
    });
}

}  // namespace devtools
