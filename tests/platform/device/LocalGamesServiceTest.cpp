/*
 * Checks a games service that keeps its player, sign-in state and achievements in a preference
 * store. Requests are queued by the tests, Step moves the engine on a frame, and only then are the
 * callbacks' answers looked at. A second service built over the same store stands for the next run
 * of the game, which shows what is really kept there and what lived only in the first object.
 */
#include "platform/device/LocalGamesService.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

using platform::AchievementRecord;

class LocalGamesServiceTest : public testsupport::EngineFixture {
protected:
    std::shared_ptr<platform::MemoryPreferenceStore> preferences = std::make_shared<platform::MemoryPreferenceStore>();
    // ACH_FIVE is registered with five steps, so each step is worth 100 / 5 = 20 percent. An
    // achievement that is not in the map counts its increments as percent directly. The service is
    // built from preferences, which therefore has to be declared first.
    platform::LocalGamesService service{engine, preferences, {{"ACH_FIVE", 5}}};
    std::vector<bool> answers;
    platform::IGamesService::ReportCallback Record() {
        return [this](bool ok) { answers.push_back(ok); };
    }
};

}  // namespace

TEST_F(LocalGamesServiceTest, TheDevicesPlayerIsSignedInUntilSignedOut) {
    EXPECT_TRUE(service.IsAuthenticated());
    const std::string id = service.LocalUserId();
    EXPECT_EQ(id.rfind("LOCAL_", 0), 0u);
    service.SignOut();
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_EQ(service.LocalUserId(), "");
    // Shares nothing with the first service but the store, so the sign-out can only have come from
    // there.
    platform::LocalGamesService again(engine, preferences);
    EXPECT_FALSE(again.IsAuthenticated()) << "a sign-out lasts across runs";
    bool signedIn = false;
    again.Authenticate(true, [&](bool ok, const std::string&) { signedIn = ok; });
    EXPECT_FALSE(signedIn) << "answered on a later frame";
    Step();
    EXPECT_TRUE(signedIn);
    EXPECT_EQ(again.LocalUserId(), id) << "the same player as before";
}

TEST_F(LocalGamesServiceTest, ProgressIsKeptInThePreferencesAndCompletesAt100) {
    service.ReportProgress("ACH_A", 40, Record());
    service.IncrementAchievement("ACH_B", 30, Record());
    EXPECT_TRUE(answers.empty());
    Step();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    service.ReportProgress("ACH_A", 20, Record());  // never lowered
    // 30 + 70 reaches 100, which sets the completed flag and logs the unlocking.
    service.IncrementAchievement("ACH_B", 70, Record());
    Step();
    service.IncrementAchievement("ACH_FIVE", 2, Record());  // of its 5 registered steps
    Step();
    EXPECT_EQ(service.Achievements(), (std::vector<AchievementRecord>{
                                          {"ACH_A", false, 40}, {"ACH_B", true, 100}, {"ACH_FIVE", false, 40}}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#GamesService# Achievement ACH_B unlocked"));

    platform::LocalGamesService nextRun(engine, preferences);
    std::optional<std::vector<AchievementRecord>> loaded;
    nextRun.LoadAchievements([&](auto list) { loaded = list; });
    Step();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->size(), 3u);
    EXPECT_TRUE((*loaded)[1].completed);
}

TEST_F(LocalGamesServiceTest, SignedOutEveryOperationFailsAndNothingChanges) {
    service.SignOut();
    bool delivered = false;
    // Signed out, the callback gets an empty optional rather than an empty list; delivered turns
    // true only for the former.
    service.LoadAchievements([&](auto list) { delivered = !list.has_value(); });
    service.ReportProgress("ACH_A", 100, Record());
    service.IncrementAchievement("ACH_A", 5, Record());
    Step();
    EXPECT_TRUE(delivered) << "no list";
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_TRUE(service.Achievements().empty());
}

TEST_F(LocalGamesServiceTest, AnUnreadablePreferenceCountsAsNoAchievements) {
    preferences->SetString(platform::LocalGamesService::kAchievementsKey, "{not json");
    EXPECT_TRUE(service.Achievements().empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#GamesService# the kept achievements do not read"));
    // A report after the failed read starts from an empty list and replaces the unreadable text.
    service.ReportProgress("ACH_A", 100, Record());
    Step();
    EXPECT_EQ(service.Achievements(), (std::vector<AchievementRecord>{{"ACH_A", true, 100}}));
}
