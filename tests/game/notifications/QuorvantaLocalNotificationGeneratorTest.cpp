/*
 * Checks which local notifications are proposed, in what order and after how many seconds, and how
 * a proposal becomes a notification with texts and a date. The fixture puts the generator on a
 * scene object and hands it the harness's own data and clock. Delays are counted from the server
 * clock and then added to the device's local time. For farm events the smallest time among the
 * farms is used, and a farm that is already past the mark or not growing is left out.
 */
#include "game/notifications/QuorvantaLocalNotificationGenerator.h"

#include <gtest/gtest.h>

#include "GameHarness.h"
#include "platform/time/WallClock.h"

using namespace quorvanta;
using Proposal = QuorvantaLocalNotificationGenerator::Proposal;

namespace {

// Midnight UTC of 2026-12-27.
constexpr int kMidnight = 1798329600;

class QuorvantaLocalNotificationGeneratorTest : public gametest::GameHarness {
protected:
    QuorvantaLocalNotificationGeneratorTest() {
        generator = scene->CreateRoot("Notifications")->AddComponent<QuorvantaLocalNotificationGenerator>();
        // A shared pointer with an empty owner does not delete what it points to. The data and the
        // clock belong to the harness and have to outlive the generator's use of them.
        generator->gameStaticModel = std::shared_ptr<GameStaticModel>(std::shared_ptr<GameStaticModel>(), &data);
        generator->serverTime = std::shared_ptr<kernel::ITimeProvider>(std::shared_ptr<kernel::ITimeProvider>(), &clock);
        generator->gameSettings = std::make_shared<corebase::GameSettings>();
        generator->gameSettings->APP_NAME = "Orchard";
        clock.now = kMidnight + 12 * 3600;
    }

    // A farm with 40 stored plants of 100, growing one plant a second, two
    // fruits a plant: a robot load of 100 fruits is 50 plants, a truck of
    // 15 boxes of 10 fruits is 75.
    void Shape(FarmModel& farm, double plants, double maxPlants, double perMinute) {
        farm.dynamicModel->plants = plants;
        farm.maxPlants = maxPlants;
        farm.plantsIncreasePerMin = perMinute;
        // With the multipliers at zero, the growth and the fruits per plant stay at their base
        // values and the times can be worked out by hand.
        farm.plantsIncreasePerMinMultiplier = 0;
        farm.fruitsMultiplier = 0;
        farm.vehicleCapacity = 100;
        farm.truckCapacity = 15;
    }

    // An absent result and an empty list look the same here; tests that care about the difference
    // call the generator directly.
    std::vector<Proposal> Proposals() {
        auto proposals = generator->ProposeNotifications();
        return proposals ? *proposals : std::vector<Proposal>{};
    }

    QuorvantaLocalNotificationGenerator* generator = nullptr;
};

}  // namespace

namespace quorvanta {
// GoogleTest finds this through the argument's namespace, so it has to be in quorvanta and not in
// the unnamed namespace above.
void PrintTo(const Proposal& p, std::ostream* os) { *os << p.key << ":" << p.delay; }
}  // namespace quorvanta

TEST_F(QuorvantaLocalNotificationGeneratorTest, NoGameRunningGivesNoNotifications) {
    EXPECT_FALSE(generator->GenerateNotifications().has_value()) << "the controller has no game model yet";
    Start();
    // Each step takes away one more thing the generator needs; a missing one gives no result at
    // all, not an empty list.
    data.gameConfig.clear();
    EXPECT_FALSE(generator->GenerateNotifications().has_value()) << "no game configuration";
    generator->gameStaticModel.reset();
    EXPECT_FALSE(generator->GenerateNotifications().has_value());
}

TEST_F(QuorvantaLocalNotificationGeneratorTest, WithoutTheFarmSystemOnlyTheDailyRewardIsProposed) {
    Start();
    auto g = game->collaborators();
    // Replacing the collaborators without a farm system drops the silo proposal as well as the
    // farm ones.
    g.farmSystem = nullptr;
    game->Setup(g);
    EXPECT_EQ(Proposals(), (std::vector<Proposal>{{"DAILY_REWARD", 12 * 3600 + 60}}));
}

TEST_F(QuorvantaLocalNotificationGeneratorTest, ProposalsComeInOrderWithTheSmallestFarmTimes) {
    Start({gametest::TestSaveFarm(), gametest::TestSaveFarm()});
    Model().finishVideoPowerUpTimestamp = clock.now + 120;
    Model().silos.silos = 2;
    Shape(Farm(0), 40, 100, 60);  // crops full in 60 s, robot in 10 s, truck in 35 s
    // The fraction is ignored: (100 - 40) / 2 = 30 s, where 59.1 / 2 would be cut to 29.
    Shape(Farm(1), 40.9, 100, 120);  // 40 whole plants at two a second: 30 s, 5 s, 17 s
    // A load that the crops can never reach is left out. Otherwise this farm's 17 s would win over
    // the first farm's 35 s.
    Farm(1).truckCapacity = 25;     // 250 fruits are 125 plants, more than the crops hold
    EXPECT_EQ(Proposals(), (std::vector<Proposal>{{"DAILY_REWARD", 12 * 3600 + 60},
                                                  {"SILOS", 7200},
                                                  {"VIDEO_MULTIPLIER", 120},
                                                  {"FULL_CROPS", 30},
                                                  {"FULL_ROBOTS", 5},
                                                  {"FULL_VEHICLES", 35}}));
}

TEST_F(QuorvantaLocalNotificationGeneratorTest, FullOrIdleFarmsAndAnEndedPowerUpProposeNothing) {
    Start({gametest::TestSaveFarm(), gametest::TestSaveFarm()});
    // Zero seconds left counts as ended, so there is no video proposal.
    Model().finishVideoPowerUpTimestamp = clock.now;  // ends in exactly 0 seconds
    Shape(Farm(0), 100, 100, 60);  // full
    Shape(Farm(1), 10, 100, 0);    // not growing
    auto proposals = Proposals();
    ASSERT_EQ(proposals.size(), 2u);
    EXPECT_EQ(proposals[0].key, "DAILY_REWARD");
    EXPECT_EQ(proposals[1].key, "SILOS");

    Shape(Farm(1), 60, 100, 60);  // past a robot load (50 plants) already, not a truck load (75)
    proposals = Proposals();
    ASSERT_EQ(proposals.size(), 4u);
    // One plant a second from 60: 40 s to the full 100 and 15 s to the truck's 75.
    EXPECT_EQ(proposals[2], (Proposal{"FULL_CROPS", 40}));
    EXPECT_EQ(proposals[3], (Proposal{"FULL_VEHICLES", 15}));
}

// The delay runs to the next midnight and 60 s beyond it: 30 s before midnight gives 30 + 60 = 90.
// Exactly at midnight the next one is a full day off. At 30 s past, the reward still moves to the
// following day, although 00:01 of the same day lies ahead.
TEST_F(QuorvantaLocalNotificationGeneratorTest, DailyRewardIsDueAtOneMinutePastTheServersNextMidnight) {
    struct Case {
        int now, delay;
    };
    for (const Case& c : std::vector<Case>{{kMidnight - 30, 90},
                                           {kMidnight, 86400 + 60},
                                           {kMidnight + 30, 86400 + 30},
                                           {kMidnight + 86400 - 1, 61}})
        EXPECT_EQ(QuorvantaLocalNotificationGenerator::DailyRewardDelay(c.now), c.delay) << c.now;
}

TEST_F(QuorvantaLocalNotificationGeneratorTest, NotificationsCarryTheAppNameTheNativeTextsAndTheKeyAsTracking) {
    gametest::EnglishDevice device;
    // The device shows 10:00 while the server clock is at noon, so a date built from the wrong
    // clock would be two hours off.
    platform::FixedWallClock wall(platform::DateTime::FromUnixSeconds(kMidnight + 10 * 3600));
    // The scope puts the fixed clock in use until the test ends. The clock is declared first so
    // that it outlives the scope.
    platform::WallClock::Scope useWall(wall);
    Start();
    auto notifications = generator->GenerateNotifications();
    ASSERT_TRUE(notifications.has_value());
    ASSERT_GE(notifications->size(), 2u);
    const auto& daily = *(*notifications)[0];
    EXPECT_EQ(daily.title, "Orchard");
    EXPECT_EQ(daily.subTitle, "DAILY_REWARD_TITLE");
    EXPECT_EQ(daily.tickerText, "DAILY_REWARD_TICKER");
    EXPECT_EQ(daily.trackingType, "DAILY_REWARD");
    EXPECT_EQ(daily.dictionaryId, -1);
    EXPECT_FALSE(daily.isInDictionary);
    EXPECT_EQ(daily.imageUrl, "");
    // The title is the first text looked up, and it comes from the NATIVE sheet.
    EXPECT_EQ(device.texts.lookups.front(), (std::pair<std::string, std::string>{"NATIVE", "DAILY_REWARD_TITLE"}));
    // Due 12 h 1 min after the device's 10:00: 22:01 local, inside waking hours.
    EXPECT_EQ(daily.date, wall.LocalNow().AddSeconds(12 * 3600 + 60));
    EXPECT_EQ((*notifications)[1]->trackingType, "SILOS");
}
