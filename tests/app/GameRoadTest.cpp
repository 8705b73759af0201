// The whole start-up road of the game against orchard-server on loopback: a
// device with a fresh data folder registers, reaches the game scene, plays a
// minute of game time with a few belt taps and quits (the quit save point
// uploads its save); a second start on the same folder logs in and goes on
// with the money it had; with the local save file removed, a third start
// plays the server's copy. Each start is its own engine stepped with a fixed
// frame time, as the game process would run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ShippedGame.h"
#include "TestSupport.h"
#include "data/IGameStaticModel.h"
#include "game/save/SaveSystem.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/PreferenceStore.h"
#include "platform/device/UrlOpener.h"
#include "platform/testing/UiTestDriver.h"
#include "game/model/ExtensionsUtil.h"
#include "screens/hud/MainMenu.h"
#include "services/analytics/AnalyticsController.h"

namespace {

using apptest::GameStart;
using quorvanta::GameController;
namespace fs = std::filesystem;

class GameRoadTest : public apptest::ShippedGameTest {
protected:
    // Downloads of the normal slot's server copy from the storage the server saw.
    int SaveCopyDownloads() {
        int count = 0;
        const nlohmann::ordered_json requests = Requests();
        for (const auto& [path, n] : requests.items())
            if (path.rfind("storage/quorvanta/", 0) == 0 && path.size() > 5 && path.substr(path.size() - 5) == "/Save")
                count += n.get<int>();
        return count;
    }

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
    // What writes cut short by a kill leave behind is cleared at the start.
    device.Write("data/Save/Save.bytes.tmp", "{\"type\":0,\"mon");
    device.Write("data/Preferences.json.tmp", "{\"lp");
    {
        GameStart first(server.baseUrl(), dataDir);
        ASSERT_TRUE(first.Start());
        EXPECT_EQ(first.ServerSettings().S3URL(), server.baseUrl() + "storage/") << "the storage follows the server";
        EXPECT_TRUE(log.Contains(platform::LogLevel::Notice, "storage " + server.baseUrl() + "storage/"));
        ASSERT_TRUE(first.ReachGame()) << "the game scene was not reached:\n" << LogTail();
        EXPECT_FALSE(fs::exists(dataDir + "/Save/Save.bytes.tmp"));
        EXPECT_FALSE(fs::exists(dataDir + "/Preferences.json.tmp"));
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
    // The game data is cached in a file of its own; the preferences keep only its name and checksum.
    ASSERT_TRUE(fs::exists(dataDir + "/GameDataCache.json"));
    const std::string preferences = platform::AtomicFile::ReadText(dataDir + "/Preferences.json").value_or("");
    EXPECT_NE(preferences.find("\"gdbn\""), std::string::npos) << preferences;
    EXPECT_EQ(preferences.find("\"gdf\""), std::string::npos) << preferences;
    const auto cachedAt = fs::last_write_time(dataDir + "/GameDataCache.json");

    double moneyAtSecondQuit = 0;
    {
        GameStart second(server.baseUrl(), dataDir);
        ASSERT_TRUE(second.Start());
        ASSERT_TRUE(second.ReachGame()) << LogTail();
        EXPECT_NEAR(second.Money(), moneyAtQuit, 0.5) << "the second start goes on with the money it had";
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Using GameData from cache!"));
        EXPECT_EQ(fs::last_write_time(dataDir + "/GameDataCache.json"), cachedAt) << "the same bundle is not written again";
        second.Play(10, 100);
        moneyAtSecondQuit = second.Money();
        ASSERT_TRUE(second.Quit());
    }
    EXPECT_EQ(Requests().value("User/Register", 0), 1) << "the second start logs in";
    EXPECT_GE(Requests().value("User/Login", 0), 1);

    // Without the local file, the server's copy is the save, downloaded from the server's storage.
    fs::remove(dataDir + "/Save/Save.bytes");
    const int downloads = SaveCopyDownloads();
    GameStart third(server.baseUrl(), dataDir);
    ASSERT_TRUE(third.Start());
    ASSERT_TRUE(third.ReachGame()) << LogTail();
    EXPECT_NEAR(third.Money(), moneyAtSecondQuit, 0.5);
    EXPECT_EQ(SaveCopyDownloads(), downloads + 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#TASK SAVE#TaskLoadSave LOAD SUCCESS"));
}

// The HUD over the shipped game, headless: it shows once the game runs and
// writes the money, its unit and the earnings in the game's notation; a tap on
// its research button opens the research screen; none of the screens the game
// has logs a stand-in.
TEST_F(GameRoadTest, TheHudShowsOverTheRunningGameAndItsButtonsOpenTheirScreens) {
    GameStart game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachGame()) << LogTail();
    game.Play(20, 0.5);
    platform::UiTestDriver driver(game.engine());
    auto* hudObject = driver.Find("MainMenu");
    ASSERT_NE(hudObject, nullptr);
    auto* hud = hudObject->GetComponent<quorvanta::MainMenu>();
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->isVisible());
    ASSERT_GT(game.Money(), 0);
    std::string unit;
    const std::string money = quorvanta::ExtensionsUtil::ToLongUnit(game.Money(), unit);
    EXPECT_EQ(driver.Text("MainMenu/TopBar/Money/Value"), money);
    EXPECT_EQ(driver.Text("MainMenu/TopBar/Money/Unit"), unit);
    EXPECT_FALSE(driver.Text("MainMenu/TopBar/MoneyEarnings/Value").empty());
    EXPECT_EQ(driver.Text("MainMenu/TopBar/Gems/Value"), "20") << "the account's gems";

    ASSERT_TRUE(driver.Tap("MainMenu/BottomBar/Research"));
    game.Step(0.5);
    EXPECT_TRUE(driver.IsVisible("ResearchPopup/Panel")) << "the research screen, for farm 0";
    for (const char* built : {"MainMenu", "ConfirmationPopup", "LabelPopup", "WaitPopup", "RatePopup", "StatsPopup",
                              "EvolutionLoadingScreen", "PrestigeLoadingScreen", "ArcaneLoadingScreen",
                              "TimeMachineLoadingScreen", "WelcomeBackPopup", "MultiplyEarningsPopup",
                              "BirdVideoPopup", "EvolutionPopup", "PrestigePopup", "BuyFarmPopup", "SettingsPopup",
                              "ResearchPopup", "PremiumResearchPopup", "CropPopup", "ShippingDepotPopup",
                              "SilosPopup"})
        EXPECT_FALSE(log.Contains(platform::LogLevel::Info, std::string("#SCREENS# would show ") + built)) << built;
}

// One copy on the server that the game cannot read (the storage has none to
// give, and "/User/LoadData" answers a body that is not a save): the game
// plays a starter save, and neither it nor the quit save is uploaded over the
// copy; once the copy reads again it is played, and uploads go on.
TEST_F(GameRoadTest, AServerCopyThatCannotBeReadIsNeverReplacedByAStarterSave) {
    PinClocks();  // nothing is earned while away between the starts
    double moneyAtQuit = 0;
    std::string storagePath;
    {
        GameStart first(server.baseUrl(), dataDir);
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(first.ReachGame()) << LogTail();
        first.Play(20, 2);
        moneyAtQuit = first.Money();
        ASSERT_GT(moneyAtQuit, 0);
        ASSERT_TRUE(first.Quit());
        storagePath = first.Saves().GetLoadUrl(quorvanta::SaveType::Normal).value_or("").substr(server.baseUrl().size());
    }
    ASSERT_FALSE(storagePath.empty());
    fs::remove(dataDir + "/Save/Save.bytes");
    SetFault({{"kind", "status"}, {"status", "404"}, {"path", storagePath}, {"times", "-1"}});
    SetFault({{"kind", "reply"}, {"result", "1"}, {"errorCode", "99"}, {"members", R"({"body":"not a save"})"},
              {"path", "User/LoadData"}, {"times", "-1"}});
    const int uploads = Requests().value("User/SaveData", 0);
    {
        GameStart second(server.baseUrl(), dataDir);
        ASSERT_TRUE(second.Start());
        ASSERT_TRUE(second.ReachGame()) << LogTail();
        EXPECT_EQ(second.Money(), 0) << "a starter save stands in for the copy";
        EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "uploads of Save are held"));
        second.Play(10, 1);
        ASSERT_TRUE(second.Quit());
    }
    EXPECT_EQ(Requests().value("User/SaveData", 0), uploads) << "nothing was uploaded over the server's copy";
    EXPECT_TRUE(fs::exists(dataDir + "/Save/Save.held"));
    Send(platform::HttpRequest::Post(server.baseUrl() + "control/reset", {}));
    EXPECT_DOUBLE_EQ(SavedMoney(Send(platform::HttpRequest::Get(server.baseUrl() + storagePath)).body), moneyAtQuit);

    GameStart third(server.baseUrl(), dataDir);
    ASSERT_TRUE(third.Start());
    ASSERT_TRUE(third.ReachGame()) << LogTail();
    EXPECT_NEAR(third.Money(), moneyAtQuit, 0.5) << "the copy reads again and is played";
    EXPECT_FALSE(fs::exists(dataDir + "/Save/Save.held"));
    EXPECT_TRUE(fs::exists(dataDir + "/Save/Save.bytes.starter"));
    ASSERT_TRUE(third.Quit());
    EXPECT_EQ(Requests().value("User/SaveData", 0), 1) << "uploads go on (counted since the reset)";
}

// Between the save points the running game is written to its local file
// every 30 s of play, without an upload, so a crash loses at most that.
TEST_F(GameRoadTest, TheLocalSaveIsWrittenEveryThirtySecondsOfPlayWithoutUploading) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    const int uploads = Requests().value("User/SaveData", 0);
    const std::string path = dataDir + "/Save/Save.bytes";
    const double before = SavedMoney(platform::AtomicFile::ReadText(path).value_or(""));
    start.Play(25, 1);
    EXPECT_EQ(SavedMoney(platform::AtomicFile::ReadText(path).value_or("")), before);
    start.Play(10, 1);
    const double written = SavedMoney(platform::AtomicFile::ReadText(path).value_or(""));
    EXPECT_GT(written, before);
    EXPECT_NEAR(written, start.Money(), start.Money() * 0.5 + 1);
    EXPECT_EQ(Requests().value("User/SaveData", 0), uploads) << "uploads stay at the save points";
}

}  // namespace

// In the shipped scenes a login refused by the server stops the start at the
// splash screen (each code's answer is tested in LoginErrorSplashTest); a lost
// connection's retry restarts the game through the restart list, and gets into
// the game once the server answers again.
TEST_F(GameRoadTest, PreferenceChangesReachTheDiskAtMostOnceASecondAndAtTheQuit) {
    GameStart game(server.baseUrl(), dataDir);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachGame()) << LogTail();
    auto store = game.boot().container().Resolve<platform::IPreferenceStore>();
    auto* file = dynamic_cast<platform::FilePreferenceStore*>(store.get());
    ASSERT_NE(file, nullptr);
    game.Step(1.0);  // the start's own changes are written
    const int before = file->writeCount();
    for (int frame = 0; frame < 120; ++frame) {  // a change in every frame of two seconds
        store->SetInt("roadTestFrame", frame);
        game.Step(1.0 / 60);
    }
    EXPECT_GE(file->writeCount() - before, 1);
    EXPECT_LE(file->writeCount() - before, 3);
    store->SetInt("roadTestFrame", 1000);
    ASSERT_TRUE(game.Quit());
    const std::string text = platform::AtomicFile::ReadText(dataDir + "/Preferences.json").value_or("");
    EXPECT_NE(text.find("\"roadTestFrame\":1000"), std::string::npos) << "the quit writes the last change";
}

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

// The save system and the live events live for the whole run and hold the
// game scene's controller: once a restart has taken the scene away they read
// it as absent (run under the sanitizers, a stale pointer fails the test),
// and the next game scene's controller is the one they save.
TEST_F(GameRoadTest, SavingAfterARestartTookTheGameSceneAwayReadsNothingOfIt) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    start.Play(2, 0.5);
    platform::Ref<GameController> before = start.Controller();
    ASSERT_EQ(start.Saves().gameController.Get(), before.Get());
    start.Restart(0);
    for (int f = 0; f < 600 && before; ++f) start.Step(apptest::kFrame);
    ASSERT_FALSE(before) << "the game scene was left";
    const int uploads = Requests().value("User/SaveData", 0);
    // The scene is gone and the next one not yet playing: the saves are inert.
    const std::string path = dataDir + "/Save/Save.bytes";
    const std::string file = platform::AtomicFile::ReadText(path).value_or("");
    EXPECT_FALSE(start.Saves().gameController) << "the old controller reads as absent";
    start.Saves().ApplicationPauseSave();
    start.Saves().SaveLocally();
    start.Events().SetIdleEventLastEnter(1);
    EXPECT_EQ(platform::AtomicFile::ReadText(path).value_or(""), file);
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    EXPECT_EQ(start.Saves().gameController.Get(), start.Controller());
    start.Saves().ApplicationPauseSave();
    ASSERT_TRUE(start.Quit());
    EXPECT_GT(Requests().value("User/SaveData", 0), uploads) << "the new game scene is saved";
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

// A whole run of the shipped game reports what it would send to the three
// analytics services in the data folder's analytics journals, and no line
// there holds the session, the signing secret, a receipt or the attribution
// key, whichever road a record takes.
TEST_F(GameRoadTest, AHeadlessRunWritesItsAnalyticsToTheDataFolderWithoutASecret) {
    std::string session, secret, userId;
    {
        GameStart start(server.baseUrl(), dataDir);
        ASSERT_TRUE(start.Start());
        ASSERT_TRUE(start.ReachGame()) << LogTail();
        start.Play(20, 2);
        session = start.boot().serverSettings().session();
        secret = start.boot().serverSettings().serverHash();
        userId = start.boot().container().Resolve<corebase::IGameStaticModel>()->LocalUserId();
        // Records as a purchase and a developer's tool would send them, carrying the secrets.
        auto entry = start.boot().container().Resolve<kernel::IAnalyticsProvider>();
        kernel::BusinessEvent purchase("IAP", "pack_1", 4.99f, "4.99", "USD", "SHOP", "RECEIPT-" + session,
                                       "SIGNATURE");
        entry->SendEvent(&purchase);
        kernel::ErrorEvent error("CALL", kernel::ErrorEvent::ESeverity::Error, "secret " + secret + " session " + session);
        entry->SendEvent(&error);
        kernel::DesignEvent design("CallSent", std::map<std::string, std::string>{
                                                   {"Sent", R"({"session":")" + session + R"(","n":1})"}});
        start.boot().container().Resolve<services::AnalyticsController>()->SendEventToAppsFlyer(&design);
        ASSERT_TRUE(start.Quit());
    }
    ASSERT_FALSE(session.empty());
    ASSERT_FALSE(secret.empty());

    std::map<std::string, std::vector<nlohmann::ordered_json>> calls;
    for (const char* service : {"game_analytics", "app_events", "attribution"}) {
        std::ifstream in(dataDir + "/analytics/" + service + ".jsonl");
        ASSERT_TRUE(in) << service;
        for (std::string line; std::getline(in, line);) {
            for (const std::string& hidden : {session, secret, std::string("RECEIPT-"), std::string("orchard-local-attribution-key")})
                EXPECT_EQ(line.find(hidden), std::string::npos) << service << ": " << line;
            auto call = nlohmann::ordered_json::parse(line, nullptr, false);
            ASSERT_TRUE(call.is_object() && call.contains("time") && call.contains("call")) << line;
            calls[service].push_back(call);
        }
    }
    auto count = [&](const std::string& service, const std::string& call, const std::string& key = {},
                     const std::string& value = {}) {
        return std::count_if(calls[service].begin(), calls[service].end(), [&](const nlohmann::ordered_json& c) {
            return c["call"] == call && (key.empty() || c.value(key, std::string()) == value);
        });
    };
    EXPECT_EQ(count("game_analytics", "Initialize"), 1);
    EXPECT_GT(count("game_analytics", "NewDesignEvent"), 0) << "the server calls are tracked";
    EXPECT_EQ(count("game_analytics", "NewBusinessEvent", "receipt", ""), 1);
    EXPECT_EQ(count("app_events", "ActivateApp"), 1);
    EXPECT_EQ(count("app_events", "LogAppEvent", "name", "fb_mobile_complete_registration"), 1);
    EXPECT_EQ(count("attribution", "SetCustomerUserId", "customerUserId", userId), 1);
    EXPECT_EQ(count("attribution", "TrackEvent", "eventName", "af_complete_registration"), 1);
    EXPECT_EQ(count("attribution", "TrackEvent", "eventName", "af_purchase"), 1);
    EXPECT_EQ(count("attribution", "TrackEvent", "eventName", "Call_Sent"), 1);
}

// The game process itself with `--server URL`: its calls and its storage
// downloads both go to that server (here the copy of a save whose local file
// was removed between two runs).
TEST_F(GameRoadTest, TheGameWithServerTakesItsStorageFromThatServer) {
    auto run = [this] {
        const std::string command = std::string(ORCHARD_EXE) + " --content " + testsupport::ContentRoot() +
                                    " --headless --verbose --seconds 2 --server " + server.baseUrl() +
                                    " --data-dir " + dataDir + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        std::string output;
        char buffer[1024];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
        const int status = pipe ? pclose(pipe) : -1;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output.substr(output.size() > 3000 ? output.size() - 3000 : 0);
        return output;
    };
    const std::string first = run();
    EXPECT_NE(first.find("game server " + server.baseUrl() + "index.php/, storage " + server.baseUrl() + "storage/"),
              std::string::npos);
    EXPECT_EQ(first.find("started the local game server"), std::string::npos);
    ASSERT_GE(Requests().value("User/SaveData", 0), 1) << "the quit save was uploaded";
    fs::remove(dataDir + "/Save/Save.bytes");
    const std::string second = run();
    EXPECT_EQ(SaveCopyDownloads(), 1);
    EXPECT_NE(second.find("#TASK SAVE#TaskLoadSave LOAD SUCCESS"), std::string::npos);
}
