// The device services of the shipped game at work, over the shipped scenes
// and orchard-server on loopback: the notification scheduler of the start-up
// scene schedules its reminders and the game's notifications into the data
// folder while the game is away and cancels them when it comes back; the
// rewarded-video service answers a shown video through the local ad network
// and reports its steps to the game-analytics service; a badge the farm
// economy reaches is unlocked at 100 percent in the local games service, kept
// in the preferences.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "GameBoot.h"
#include "LocalServerFixture.h"
#include "game/GameController.h"
#include "game/model/FarmSystem.h"
#include "game/save/CommonSaveModel.h"
#include "kernel/notifications/LocalPushNotificationApi.h"
#include "platform/device/GamesService.h"
#include "platform/device/LocalGamesService.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/time/WallClock.h"
#include "services/AchievementSystem.h"
#include "services/LocalPushNotificationApi.h"
#include "services/VideoAdSystem.h"

namespace {

namespace fs = std::filesystem;
constexpr float kFrame = 1.0f / 60;

// One start of the game process on a data folder, with the shipped texts.
class GameRun {
public:
    GameRun(const std::string& serverUrl, const std::string& dataDir)
        : engine_(testsupport::ContentRoot()), localization_(testsupport::ContentRoot()), boot_(engine_, Options(serverUrl, dataDir)) {}
    // The shared save values outlive this object, so they are cleared here; otherwise a later run
    // in the same process would start from them. The body runs while boot_ and engine_ still
    // exist.
    ~GameRun() { quorvanta::CommonSaveModel::Clear(); }

    // Looks for an enabled controller before each step, so a game that already runs costs no
    // frame. It gives up after 1800 frames (30 s of game time), and at once when the boot fails.
    bool ReachGame() {
        if (!boot_.Start()) return false;
        for (int f = 0; f < 30 / kFrame; ++f) {
            if (auto* c = Controller(); c && c->isEnabled) return true;
            boot_.StepFixed(kFrame);
        }
        return false;
    }
    void Step(double seconds) {
        for (int f = 0; f < seconds / kFrame; ++f) boot_.StepFixed(kFrame);
    }
    quorvanta::GameController* Controller() const {
        auto found = engine_.FindObjectsOfType<quorvanta::GameController>();
        return found.empty() ? nullptr : found.front();
    }
    platform::Engine& engine() { return engine_; }
    kernel::DiContainer& project() { return boot_.container(); }
    // The engine's quit comes first, as it sets off the last saving; SendLastCalls then sends what
    // is left for the server, and its result is the answer.
    bool Quit() {
        engine_.Quit();
        return boot_.SendLastCalls();
    }

private:
    // Static, because it runs in the constructor's initialiser list before boot_ exists. The
    // storage address is made by plain appending, so serverUrl must end with a slash.
    static orchard::GameBoot::Options Options(const std::string& serverUrl, const std::string& dataDir) {
        orchard::GameBoot::Options o;
        o.serverAddress = serverUrl;
        o.storageAddress = serverUrl + "storage/";
        o.dataDir = dataDir;
        return o;
    }
    // The order of these members matters: boot_ is built on engine_ and comes last, so it is also
    // destroyed first.
    platform::Engine engine_;
    platform::Localization localization_;
    // Makes the shipped texts the current ones while the run lives. It stands after the object it
    // refers to and before boot_, so that they are in place when the boot is built.
    platform::LocalizationService::Scope useLocalization_{localization_};
    orchard::GameBoot boot_;
};

class ShippedDeviceServicesTest : public testsupport::LocalServerFixture {
protected:
    ShippedDeviceServicesTest() : LocalServerFixture(ShippedSecret()) {
        services::LocalPushNotificationApi::notificationsSent = false;  // a fresh process
        // A device that has not registered yet, holding a farm of 29 plants under a kitchen of level 1.
        fs::create_directories(dataDir + "/Save");
        // The save must be on disk before a test starts its GameRun. The stream is a temporary
        // that closes at the end of this statement, so the file is complete by then. Twenty-nine
        // plants leave the farm just short of the 30 that the badge test crosses.
        std::ofstream(dataDir + "/Save/Save.bytes")
            << R"({"type":0,"farms":[{"level":0,"extractorLevel":0,"plants":29.0,"cropLevels":[1],"vehicleLevels":[0],)"
               R"("truckLevels":[0],"researchLevels":{},"fruitLevelDiscovered":0}],"money":0.0,"silos":1,"timestamp":-1})";
    }
    // The flag is static and would carry over into the next test of the process.
    ~ShippedDeviceServicesTest() override { services::LocalPushNotificationApi::notificationsSent = false; }
    static testsupport::LocalServer::Options ShippedSecret() {
        testsupport::LocalServer::Options options;
        options.secret.clear();
        return options;
    }
    // A fatal assertion needs a void function, so the check cannot sit in the constructor; when it
    // fails here, the test body is skipped.
    void SetUp() override { ASSERT_TRUE(server.running()) << server.output(); }
    std::string Scheduled() const {
        return platform::FileLocalNotifications::Describe(dataDir, platform::WallClock::Get().LocalNow());
    }

    platform::CapturingLogSink log;
    testsupport::TempContent device;
    std::string dataDir = device.root() + "/data";
};

TEST_F(ShippedDeviceServicesTest, NotificationsAreScheduledOncePerAbsenceIntoTheDataFolderAndCancelledOnReturn) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    // The cast proves which class is bound to the kernel's interface. The pointer owns nothing and
    // is good only while the running game keeps the scheduler.
    auto* scheduler = dynamic_cast<services::LocalPushNotificationApi*>(
        run.project().Resolve<kernel::LocalPushNotificationApi>().get());
    ASSERT_NE(scheduler, nullptr) << "the start-up scene holds the scheduler itself";
    ASSERT_TRUE(scheduler->initialized);
    ASSERT_EQ(scheduler->generators().size(), 1u) << "the game's generator registered";
    EXPECT_EQ(Scheduled(), "No notifications are scheduled.\n");

    run.engine().SetApplicationFocus(false);
    const std::string away = Scheduled();
    for (const char* text : {"Your farms are waiting", "The orchard misses you", "Your farmers ask for you",
                             "Your daily reward is ready", "Your silos are full", R"({"TrackingType":"SILOS"})"})
        EXPECT_NE(away.find(text), std::string::npos) << text << " in\n" << away;
    // A second loss of focus without a return in between must leave the whole text as it was, so
    // an extra or changed entry fails too.
    run.engine().SetApplicationFocus(false);
    EXPECT_EQ(Scheduled(), away) << "once per absence";

    run.engine().SetApplicationFocus(true);
    EXPECT_EQ(Scheduled(), "No notifications are scheduled.\n");
    // The quit comes while the game has the focus again, so it also shows that the return made a
    // new schedule possible.
    ASSERT_TRUE(run.Quit());
    EXPECT_NE(Scheduled().find("Your daily reward is ready"), std::string::npos) << "the quit schedules them again";
}

TEST_F(ShippedDeviceServicesTest, ARewardedVideoIsWatchedAndABadgeIsUnlockedAt100) {
    GameRun run(server.baseUrl(), dataDir);
    ASSERT_TRUE(run.ReachGame());
    auto videos = run.project().Resolve<services::VideoAdSystem>();
    EXPECT_EQ(videos->providersOrder(), std::vector<services::EProvider>{services::EProvider::IronSource});
    // Ninety frames let the answer to the preload arrive, which the availability check below
    // depends on.
    run.Step(1.5);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# Received new video.")) << "the preload was answered";
    ASSERT_TRUE(videos->IsVideoAvailable());

    // A list rather than a flag, so that an answer given twice would fail. The callback holds it
    // by reference, so it has to outlive the video.
    std::vector<bool> answers;
    videos->ShowVideo("boost", [&](bool rewarded) { answers.push_back(rewarded); });
    // After 60 frames no answer may have come; it has to fall within the next 90, between 1 and
    // 2.5 s after the show.
    run.Step(1);
    EXPECT_TRUE(answers.empty());
    run.Step(1.5);
    EXPECT_EQ(answers, std::vector<bool>{true});
    auto preferences = run.project().Resolve<platform::IPreferenceStore>();
    EXPECT_EQ(preferences->GetInt(services::VideoAdSystem::kWatchedVideos), 1);
    // Every step of it reached the game-analytics service, under the placement.
    std::stringstream sent;
    sent << std::ifstream(dataDir + "/analytics/game_analytics.jsonl").rdbuf();
    for (const char* id : {"Video:IronSource:Rewarded Video:Opened", "Video:IronSource:Rewarded Video:Rewarded",
                           "Video:IronSource:Rewarded Video:Closed", "Saw:IronSource:boost:"})
        EXPECT_NE(sent.str().find(id), std::string::npos) << id << " in\n" << sent.str();

    // Two plants more cross the first plants badge.
    auto& farms = *run.Controller()->collaborators().farmSystem;
    auto* farm = farms.GetModel(0);
    ASSERT_NE(farm, nullptr);
    ASSERT_LT(farm->plants(), 30);
    // At most five tries, so plants that do not grow end in the assertion below and not in an
    // endless loop. Going from 29 to 30 is enough to leave it.
    for (int i = 0; i < 5 && farm->plants() < 30; ++i) {
        farms.AddPlants(*farm);
        run.Step(0.5);
    }
    ASSERT_GE(farm->plants(), 30);
    run.Step(0.1);
    // The cast to the local service gives access to the list of records it keeps.
    auto games = std::dynamic_pointer_cast<platform::LocalGamesService>(run.project().Resolve<platform::IGamesService>());
    ASSERT_NE(games, nullptr);
    const auto kept = games->Achievements();
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.front(), (platform::AchievementRecord{"ORCHARD_ACH_000001", true, 100}));
    // The record must be in the preferences as well, since the list above could come from memory
    // alone.
    EXPECT_NE(preferences->GetString(platform::LocalGamesService::kAchievementsKey).find("ORCHARD_ACH_000001"),
              std::string::npos);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Test# BadgeFARM_PLANTS_1 True"));
    EXPECT_NE(run.project().TryResolve<services::IAchievementSystem>(), nullptr) << "the framework's system is bound";
    ASSERT_TRUE(run.Quit());
}

}  // namespace
