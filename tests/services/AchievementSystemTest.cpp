/*
 * Drives the Android and iOS achievement systems against a scripted games service whose replies
 * come only when a test calls Answer. That makes the asynchronous steps visible one by one: a
 * request is sent, its success raises a bus event, and a refresh then updates the cache that the
 * reading methods use. The game's names are turned into the service's ids by a container before
 * anything is sent. The last test checks the same parts as the installer binds them.
 */
#include "services/AchievementSystem.h"

#include <gtest/gtest.h>

#include "kernel/bus/MessageBus.h"
#include "services/AchievementEvents.h"
#include "services/DiAchievementSystemInstaller.h"

namespace {

using platform::AchievementRecord;
using services::AndroidAchievementSystem;
using services::iOSAchievementSystem;

// An empty id stands for an unknown name. The tests rely on this to see unlocks refused and
// lookups come back empty.
struct Names : services::IAchievementsContainer {
    std::string GetAchivementNativeId(const std::string& name) override {
        return name == "FARM_TIER_3" ? "native-3" : name == "RESEARCH_AMOUNT" ? "native-r" : "";
    }
};

// Writes each event as one string, so a single comparison covers the kind, both ids, the amount
// and the order of arrival.
struct EventSpy {
    std::vector<std::string> heard;
    void Unlocked(const services::Events::AchievementUnlockedEvent& e) { heard.push_back("unlocked " + e.Id + " " + e.NativeId); }
    void Progress(const services::AchievementProgressUpdatedEvent& e) {
        heard.push_back("progress " + e.Id + " " + e.NativeId + " " + std::to_string(e.ProgressDelta));
    }
};

class AchievementSystemTest : public ::testing::Test {
protected:
    // The spy is subscribed before any system exists, so no event can be missed. The player starts
    // signed in; a test that needs otherwise signs out itself.
    AchievementSystemTest() {
        bus->Subscribe<services::Events::AchievementUnlockedEvent, &EventSpy::Unlocked>(&spy);
        bus->Subscribe<services::AchievementProgressUpdatedEvent, &EventSpy::Progress>(&spy);
        games->SignInAs("G-1");
    }
    // Each system gets the fixture's own bus and service, so whatever a test scripts on them
    // reaches the system under test.
    template <typename System>
    std::shared_ptr<System> Make() {
        return std::make_shared<System>(std::make_shared<Names>(), bus, games);
    }

    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<platform::ScriptedGamesService> games = std::make_shared<platform::ScriptedGamesService>();
    EventSpy spy;
};

}  // namespace

TEST_F(AchievementSystemTest, TheCacheComesFromTheServiceAndAnswersByTheGamesNames) {
    games->achievements["native-3"] = {"native-3", true, 100};
    games->achievements["native-r"] = {"native-r", false, 40};
    auto system = Make<AndroidAchievementSystem>();
    EXPECT_FALSE(system->IsUnlocked("FARM_TIER_3")) << "nothing before the first load";
    system->Initialize();
    // Initialize only asks for the load; the cache is filled when this answer is delivered.
    games->Answer();
    EXPECT_TRUE(system->IsUnlocked("FARM_TIER_3"));
    EXPECT_EQ(system->GetProgress("RESEARCH_AMOUNT"), 40);
    EXPECT_EQ(system->FindAchievement("RESEARCH_AMOUNT"), (AchievementRecord{"native-r", false, 40}));
    EXPECT_FALSE(system->FindAchievement("NO_SUCH_NAME"));
    EXPECT_FALSE(system->FindAchievement(""));

    games->loadsFail = true;  // a load that delivers nothing keeps the cache
    // The second load fails. Had the cache been cleared when the load began, the unlocked state
    // would be lost here.
    system->Initialize();
    games->Answer();
    EXPECT_TRUE(system->IsUnlocked("FARM_TIER_3"));

    // Signed out, nothing reads, even what was unlocked before.
    games->SignOut();
    EXPECT_FALSE(system->IsUnlocked("FARM_TIER_3"));
    EXPECT_EQ(system->GetProgress("RESEARCH_AMOUNT"), 0);
    EXPECT_FALSE(system->Unlock("FARM_TIER_3"));
    EXPECT_FALSE(system->AddProgress("RESEARCH_AMOUNT", 5));
    system->Initialize();
    EXPECT_EQ(games->waiting(), 0u) << "no load while signed out";
}

TEST_F(AchievementSystemTest, UnlockIsTrueOnceSentAndTheEventFollowsTheServicesSuccess) {
    auto system = Make<AndroidAchievementSystem>();
    EXPECT_FALSE(system->Unlock("NO_SUCH_NAME"));
    EXPECT_TRUE(system->Unlock("FARM_TIER_3"));
    EXPECT_TRUE(spy.heard.empty()) << "not before the service answers";
    // An unlock is reported as 100 percent under the native id, not under the game's name.
    EXPECT_EQ(games->reports, (std::vector<std::pair<std::string, double>>{{"native-3", 100}}));
    games->Answer();
    EXPECT_EQ(spy.heard, std::vector<std::string>{"unlocked FARM_TIER_3 native-3"});
    games->Answer();  // the refresh after it
    EXPECT_TRUE(system->IsUnlocked("FARM_TIER_3"));

    games->reportsSucceed = false;
    // True again although the report will fail: the return value says only that the request went
    // out.
    EXPECT_TRUE(system->Unlock("FARM_TIER_3"));
    games->Answer();
    EXPECT_EQ(spy.heard.size(), 1u) << "a failure is silent";
}

TEST_F(AchievementSystemTest, AndroidProgressThatReaches100IsFollowedByAnUnlock) {
    games->achievements["native-r"] = {"native-r", false, 80};
    auto system = Make<AndroidAchievementSystem>();
    // Initialize was not called, so the cache is empty at this point. The decision to unlock
    // therefore has to come from the refresh after the increment, where 80 + 20 = 100.
    EXPECT_TRUE(system->AddProgress("RESEARCH_AMOUNT", 20));
    EXPECT_EQ(games->increments, (std::vector<std::pair<std::string, int>>{{"native-r", 20}}));
    games->Answer();  // the increment
    EXPECT_EQ(spy.heard, std::vector<std::string>{"progress RESEARCH_AMOUNT native-r 20"});
    games->Answer();  // the refresh: 100 percent
    // The refresh itself sends this report, with no call from the test; its answer then raises the
    // unlocked event.
    EXPECT_EQ(games->reports, (std::vector<std::pair<std::string, double>>{{"native-r", 100}}));
    games->Answer();
    EXPECT_EQ(spy.heard.back(), "unlocked RESEARCH_AMOUNT native-r");
}

TEST_F(AchievementSystemTest, IOSReportsTheDeltaAsThePercent) {
    auto system = Make<iOSAchievementSystem>();
    EXPECT_TRUE(system->AddProgress("RESEARCH_AMOUNT", 30));
    EXPECT_TRUE(games->increments.empty());
    // iOS uses no increments: the 30 passed in is sent as the percent itself.
    EXPECT_EQ(games->reports, (std::vector<std::pair<std::string, double>>{{"native-r", 30}}));
    // The first answer is for the report, the second for the refresh that follows it.
    games->Answer();
    games->Answer();
    EXPECT_EQ(system->GetProgress("RESEARCH_AMOUNT"), 30);
    EXPECT_EQ(games->reports.size(), 1u) << "below 100: no unlock";
}

TEST(DiAchievementSystemInstallerTest, BindsTheAndroidSystemOnceAndTheSampleContainer) {
    kernel::DiContainer c;
    auto games = std::make_shared<platform::ScriptedGamesService>();
    games->SignInAs("G-1");
    // The installer supplies neither the games service nor the bus, so both are bound before it
    // runs.
    c.BindInstance<platform::IGamesService>(games);
    c.BindInstance<kernel::IMessageBus>(std::make_shared<kernel::MessageBusController>());
    services::DiAchievementSystemInstallerExampe().InstallBindings(c);
    c.Start();
    auto system = c.Resolve<services::IAchievementSystem>();
    // The interface and the concrete type must resolve to one object; two would each hold a cache
    // of their own.
    EXPECT_EQ(system.get(), c.Resolve<AndroidAchievementSystem>().get());
    EXPECT_EQ(games->loads, 1) << "initialised with the container";
    EXPECT_EQ(c.Resolve<services::IAchievementsContainer>()->GetAchivementNativeId("ACHIEVEMENT_01"),
              "ANDROID_ACHIEVEMENT_01_ID");
    EXPECT_EQ(c.Resolve<services::IAchievementsContainer>()->GetAchivementNativeId("OTHER"), "");
    EXPECT_TRUE(system->Unlock("ACHIEVEMENT_01"));
}
