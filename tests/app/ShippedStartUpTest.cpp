// The start-up scene's services at work on the way into the game, against
// orchard-server: the country of the geo-IP lookup goes with the
// registration, the platform sign-in is tried and its account linked, the
// push-token service looks at the login, and the next start answers the
// country from its cache.
#include <gtest/gtest.h>

#include <memory>

#include "ShippedGame.h"
#include "platform/device/GamesService.h"

namespace {

using apptest::GameStart;

class ShippedStartUpTest : public apptest::ShippedGameTest {
protected:
    // Lines of the log that contain the text.
    int Count(const std::string& text) const {
        int n = 0;
        for (const auto& line : log.Lines(platform::LogLevel::Info)) n += line.find(text) != std::string::npos;
        return n;
    }
    // A start of the game, on a device whose games service is `games`, that has reached the game.
    std::unique_ptr<GameStart> StartWith(const std::shared_ptr<platform::ScriptedGamesService>& games) {
        auto start = std::make_unique<GameStart>(server.baseUrl(), dataDir);
        start->boot().container().BindInstance<platform::IGamesService>(games);
        EXPECT_TRUE(start->Start());
        EXPECT_TRUE(start->ReachGame()) << LogTail();
        return start;
    }
};

TEST_F(ShippedStartUpTest, TheCountryReachesTheRegistrationAndTheSignInIsTriedAndLinked) {
    {
        auto games = std::make_shared<platform::ScriptedGamesService>();
        games->QueueSuccess("platform-player-1");
        auto first = StartWith(games);
        ASSERT_TRUE(first->Controller() && first->Controller()->isEnabled);
        EXPECT_EQ(games->signIns, 1) << "the start-up tries the platform sign-in";
        EXPECT_EQ(Count("#networking# Calling geo ip..."), 1);
        EXPECT_EQ(Count(R"("country":"ES")"), 1) << "the registration sends the looked-up country";
        EXPECT_EQ(Count(R"("country":"ND")"), 0);
        EXPECT_EQ(Count(R"("socialNetworkId":"platform-player-1")"), 1) << "and the signed-in platform id";
        EXPECT_EQ(Count("#push# Test if is neccesary claim token at login..."), 1);
        first->Step(1);  // the link calls after the login
        ASSERT_TRUE(first->Quit());
    }
    EXPECT_EQ(RequestsOf("geoip"), 1);
    EXPECT_EQ(RequestsOf("User/CheckLink"), 1) << "the signed-in account is checked";
    EXPECT_EQ(RequestsOf("User/UpdateLink"), 1) << "and linked, as it was not yet";

    // The next start: the stored country at once, a login, a sign-in again (the last one succeeded).
    log.Clear();
    auto games = std::make_shared<platform::ScriptedGamesService>();
    games->QueueSuccess("platform-player-1");
    auto second = StartWith(games);
    ASSERT_TRUE(second->Controller() && second->Controller()->isEnabled);
    EXPECT_EQ(Count("GEO IP CACHED!"), 1);
    EXPECT_EQ(Count(R"("country":"ES")"), 1) << "the login sends the stored country";
    EXPECT_EQ(games->signIns, 1);
    second->Step(1);
    EXPECT_EQ(RequestsOf("User/CheckLink"), 1) << "the account is linked: no link calls";
    EXPECT_EQ(RequestsOf("User/UpdateLink"), 1);
}

// A sign-in that fails is offered once per installation: the next start goes on without it.
TEST_F(ShippedStartUpTest, AFailedSignInIsNotOfferedAgainAndTheStartGoesOn) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE("start " + std::to_string(run + 1));
        auto games = std::make_shared<platform::ScriptedGamesService>();  // every sign-in fails
        auto start = StartWith(games);
        EXPECT_EQ(games->signIns, run == 0 ? 1 : 0);
        ASSERT_TRUE(start->Quit());
    }
    EXPECT_EQ(RequestsOf("User/CheckLink"), 0);
}

}  // namespace
