/*
 * Sends account requests to the game server and turns each reply into a pass or a fail for the
 * test runner. Requests that need an account are made inside the action handed to Register, so
 * they go out only once the registration has called back. The verdict is given in the reply
 * actions, after Run itself has returned or at its end, and errors go to the action from Failed()
 * or to a plain Fail.
 */
#include "devtools/selftests/AccountCallSelfTests.h"

#include "devtools/selftests/IntegrationTest.h"
#include "kernel/di/DiContainer.h"
#include "platform/core/Engine.h"
#include "platform/text/CompositeFormat.h"
#include "platform/time/WallClock.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/account/view/UserController.h"
#include "server/calls/AccountCalls.h"
#include "server/calls/ICallGeoIp.h"
#include "server/engine/IWebCallEngine.h"

namespace devtools {

void TestRegisterCall::Run() {
    // Kept but not used further: a scene without them is not the test's scene.
    (void)Container().Resolve<server::IWebCallEngine>();
    (void)Container().Resolve<server::UserView>("localUserView");
    Register(TestDevice::kName, true, [] { IntegrationTest::Pass(); });
}

void TestUpdateNickCall::Run() {
    (void)Container().Resolve<server::IWebCallEngine>();
    (void)Container().Resolve<server::UserView>("localUserView");
    // The call is resolved inside the action and not before it, so it is built only when the new
    // account exists.
    Register(TestDevice::kName, false, [this] {
        auto callUpdateNick = Container().Resolve<server::CallUpdateNick>();
        // The frame time in front of the date and time makes a repeated run unlikely to send the
        // same nick: a frame of 0.02 s gives a text that starts with "0.02" and goes on with the
        // clock.
        const std::string nick = platform::ArgText(platform::Engine::Current().deltaTime()) +
                                 platform::WallClock::Get().LocalNow().ToString();
        callUpdateNick->Set("nick", nick);
        callUpdateNick->Call(
            [this, nick](server::CallBase&) {
                // rfind with position 0 can match only at the start, so this is a prefix test: for
                // "abc" sent, "abc" and "abc7" pass and "xabc" fails. The nick is captured by
                // value because the local is gone once the outer action ends.
                if (userController->GetNick().rfind(nick, 0) == 0)
                    IntegrationTest::Pass();
                else
                    IntegrationTest::Fail();
            },
            Failed());
    });
}

void TestUpdateTokenCall::Run() {
    Register(TestDevice::kName, false, [this] {
        auto callUpdateToken = Container().Resolve<server::CallUserUpdateToken>();
        callUpdateToken->Set("language", TestDevice::kName);
        callUpdateToken->Set("token", TestDevice::kName);
        callUpdateToken->Call([](server::CallBase&) { IntegrationTest::Pass(); }, Failed());
    });
}

void TestGeoIp::Run() {
    auto geoIp = Container().Resolve<server::ICallGeoIp>();
    geoIp->Localize(
        [](const server::GeoIpResult& result) {
            if (result.geoplugin_countryCode != "ND")
                IntegrationTest::Pass();
            else
                IntegrationTest::Fail();
        },
        [] { IntegrationTest::Fail(); });
}

// TestMaxTries inherits this body unchanged, so an edit here alters both tests.
void TestEchoCall::Run() {
    (void)Container().Resolve<server::IWebCallEngine>();
    auto callEcho = Container().Resolve<server::CallEcho>();
    callEcho->Set("voice", "Echo test string");
    callEcho->Call([](server::CallBase&) { IntegrationTest::Pass(); }, Failed());
}

}  // namespace devtools
