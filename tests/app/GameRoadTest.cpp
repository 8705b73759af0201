// The whole start-up road of the game against orchard-server on loopback: a
// device with a fresh data folder registers, reaches the game scene, plays a
// minute of game time with a few belt taps and quits (the quit save point
// uploads its save); a second start on the same folder logs in and goes on
// with the money it had; with the local save file removed, a third start
// plays the server's copy. Each start is its own engine stepped with a fixed
// frame time, as the game process would run.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "ShippedGame.h"
#include "game/save/SaveSystem.h"
#include "platform/device/UrlOpener.h"

namespace {

using apptest::GameStart;
using quorvanta::GameController;
namespace fs = std::filesystem;

class GameRoadTest : public apptest::ShippedGameTest {
protected:
    // The money of the save text, or -1.
    static double SavedMoney(const std::string& text) {
        auto save = nlohmann::ordered_json::parse(text, nullptr, false);
        return save.is_object() ? save.value("money", -1.0) : -1.0;
    }
};

TEST_F(GameRoadTest, AFreshDeviceRegistersPlaysSavesAndGoesOnFromItsSave) {
    PinClocks();  // no time passes between the starts: nothing is earned while away
    double moneyAtQuit = 0;
    std::string storage;
    {
        GameStart first(server.baseUrl(), dataDir);
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(first.ReachGame()) << "the game scene was not reached:\n" << LogTail();
        EXPECT_EQ(first.SceneName(), "Game");
        first.Play(60, 10);
        EXPECT_GT(first.selectionTaps, 0) << "the map's belt takes taps";
        EXPECT_EQ(first.farmTaps, 0);
        EXPECT_GT(first.Money(), 0) << "the tapped plants earn money";
        moneyAtQuit = first.Money();
        ASSERT_TRUE(first.Quit());
        auto saves = first.boot().container().Resolve<quorvanta::SaveSystem>();
        storage = saves->GetLoadUrl(quorvanta::SaveType::Normal).value_or("");
    }
    EXPECT_EQ(Requests().value("User/Register", 0), 1);
    // The server holds the uploaded save, with the money of the quit.
    ASSERT_FALSE(storage.empty());
    auto copy = Send(platform::HttpRequest::Get(storage));
    EXPECT_EQ(copy.status, 200) << storage;
    EXPECT_DOUBLE_EQ(SavedMoney(copy.body), moneyAtQuit);
    ASSERT_TRUE(fs::exists(dataDir + "/Save/Save.bytes"));

    double moneyAtSecondQuit = 0;
    {
        GameStart second(server.baseUrl(), dataDir);
        ASSERT_TRUE(second.Start());
        ASSERT_TRUE(second.ReachGame()) << LogTail();
        EXPECT_NEAR(second.Money(), moneyAtQuit, 0.5) << "the second start goes on with the money it had";
        second.Play(10, 100);
        moneyAtSecondQuit = second.Money();
        ASSERT_TRUE(second.Quit());
    }
    EXPECT_EQ(Requests().value("User/Register", 0), 1) << "the second start logs in";
    EXPECT_GE(Requests().value("User/Login", 0), 1);

    // Without the local file, the server's copy is the save.
    fs::remove(dataDir + "/Save/Save.bytes");
    GameStart third(server.baseUrl(), dataDir);
    ASSERT_TRUE(third.Start());
    ASSERT_TRUE(third.ReachGame()) << LogTail();
    EXPECT_NEAR(third.Money(), moneyAtSecondQuit, 0.5);
}

}  // namespace

// In the shipped scenes a login refused by the server stops the start at the
// splash screen (each code's answer is tested in LoginErrorSplashTest); a lost
// connection's retry restarts the game through the restart list, and gets into
// the game once the server answers again.
TEST_F(GameRoadTest, ALoginErrorStopsAtTheSplashScreenAndTheRetryOfALostConnectionGetsIn) {
    struct Case {
        int errorCode;
        bool loginFailPopup, errorBox, forceUpdate;
    };
    for (const Case& c : {Case{4, true, false, false}, Case{401, false, true, false}, Case{12, false, false, true}}) {
        SCOPED_TRACE("error code " + std::to_string(c.errorCode));
        SetFault({{"kind", "reply"}, {"result", "2"}, {"errorCode", std::to_string(c.errorCode)},
                  {"path", "User/Register"}, {"times", "-1"}});
        GameStart start(server.baseUrl(), dataDir + std::to_string(c.errorCode));
        ASSERT_TRUE(start.Start());
        EXPECT_FALSE(start.ReachGame(5)) << "the start waits at the splash screen";
        EXPECT_EQ(start.SceneName(), "Init");
        quorvanta::SplashScreen* splash = start.Splash();
        ASSERT_NE(splash, nullptr);
        EXPECT_EQ(splash->loginFailPopup->isVisible(), c.loginFailPopup);
        EXPECT_EQ(splash->forceUpdatePopup->isVisible(), c.forceUpdate);
        EXPECT_EQ(splash->popupError->activeSelf(), c.errorBox);
        if (c.errorBox) {
            EXPECT_EQ(splash->popupErrorText->text,
                      "LOGIN ERROR\nResult = 2\nError code = " + std::to_string(c.errorCode));
        }
        if (c.forceUpdate) {
            // Its accept opens the game's store page; the screen stays.
            splash->forceUpdatePopup->OnAcceptButtonClick();
            EXPECT_EQ(start.engine().Service<platform::UrlOpener>().opened(),
                      std::vector<std::string>{"market://details?id=orchard.idle.farm"});
            EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#URL# would open market://details?id=orchard.idle.farm"));
            EXPECT_TRUE(splash->forceUpdatePopup->isVisible());
        }
        if (c.loginFailPopup) {
            Send(platform::HttpRequest::Post(server.baseUrl() + "control/reset", {}));
            splash->loginFailPopup->OnAcceptButtonClick();
            EXPECT_TRUE(start.ReachGame()) << LogTail();
            EXPECT_EQ(start.SceneName(), "Game");
        }
        Send(platform::HttpRequest::Post(server.baseUrl() + "control/reset", {}));
    }
}

// A restart from the game (a sync error, a long pause, a switch of mode) goes
// back through the start-up scene and into a new game scene.
TEST_F(GameRoadTest, ARestartFromTheGameRunsTheStartUpAgainAndEntersANewGameScene) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    start.Play(2, 0.5);
    platform::Ref<GameController> before = start.Controller();
    start.Restart();
    EXPECT_FALSE(before) << "the game scene was left";
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    EXPECT_EQ(start.SceneName(), "Game");
    EXPECT_EQ(Requests().value("User/Register", 0), 1);
    EXPECT_EQ(Requests().value("User/Login", 0), 1) << "the restart logs in again";
}
