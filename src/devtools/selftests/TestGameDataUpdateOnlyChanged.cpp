/*
 * Plants recognisable values in two sections of the static data and uses a login to see which of
 * them survive. Run registers an account, the registration's callback alters the records, and the
 * login's callback compares them by the ids kept in inAppSelected and crcSelected.
 */
#include "devtools/selftests/TestGameDataUpdateOnlyChanged.h"

#include "data/IGameStaticModel.h"
#include "devtools/selftests/IntegrationTest.h"
#include "kernel/di/DiContainer.h"
#include "server/account/CallUserRegisterLogin.h"
#include "server/account/view/UserController.h"
#include "server/engine/IWebCallEngine.h"

namespace devtools {

void TestGameDataUpdateOnlyChanged::Run() {
    (void)Container().Resolve<server::IWebCallEngine>();
    (void)Container().Resolve<server::UserView>("localUserView");
    // Emptying the container first means that the records altered later come from this
    // registration and not from an earlier test.
    Container().Resolve<corebase::IGameStaticModel>()->Clear();
    Register(TestDevice::kName, true, [this] { AlterAndLogIn(); });
}

void TestGameDataUpdateOnlyChanged::AlterAndLogIn() {
    k = Container().Resolve<corebase::IGameStaticModel>();
    const auto inApps = k->InApps();
    if (!inApps.empty()) {
        inAppSelected = inApps.front();
        k->GetInApp(inAppSelected)->amount1 = 55555;
    }
    if (inAppSelected.empty()) IntegrationTest::Fail("No se ha podido manipular una InApp");
    for (const auto& id : k->InGames()) {
        // The product altered above is passed over: the same record cannot be expected both to
        // keep its change and to lose it.
        if (id == inAppSelected) continue;
        crcSelected = id;
        k->SetCrc("inGames", "xxxx");
        k->GetInGame(id)->amount = 999999;
        break;
    }
    if (crcSelected.empty()) IntegrationTest::Fail("No se ha podido manipular el crc de una InGame");
    auto login = Container().Resolve<server::CallUserLogin>();
    login->Call(
        [this](server::CallBase&) {
            // The records are looked up again by id because a reloaded section may hold new
            // objects in place of the old ones.
            auto inApp = k->GetInApp(inAppSelected);
            auto inGame = k->GetInGame(crcSelected);
            if (!inApp || !inGame) throw std::runtime_error("the altered records are gone after the login");
            if (inApp->amount1 != 55555) IntegrationTest::Fail("La InApp se ha machacado pero el CRC no había cambiado");
            if (inGame->amount == 999999)
                IntegrationTest::Fail("La InGame no se ha machado y habiamos cambiado el CRC para forzarlo");
            IntegrationTest::Pass();
        },
        Failed("Fallo al hacer el login"));
}

}  // namespace devtools
