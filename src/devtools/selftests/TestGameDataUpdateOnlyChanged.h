#pragma once
// The refresh of the static data by section at login, against the game server
// (scene "TestWebEngine"): after a registration has loaded the static data,
// the first in-app product and the first other in-game offer are altered and
// the checksum of the section "inGames" is changed; after a login the in-app
// product keeps its alteration (its section's checksum did not change) and
// the offer has the server's value back (its section was loaded again).
#include <memory>
#include <string>

#include "devtools/selftests/SelfTestLogin.h"

namespace corebase {
class IGameStaticModel;
}

namespace devtools {

class TestGameDataUpdateOnlyChanged : public ServerCallTest {
protected:
    void Run() override;

private:
    void AlterAndLogIn();

    // The scene's static data container (the kernel's game data).
    std::shared_ptr<corebase::IGameStaticModel> k;
    std::string inAppSelected, crcSelected;
};

}  // namespace devtools
