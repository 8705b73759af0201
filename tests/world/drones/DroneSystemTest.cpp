/*
 * Runs the drone system inside a small world and follows a drone from its timer through its flight
 * to a catch and its prize. SetDrone gives a kind its first start time and the range of later
 * waits, and must come before StartWorld, which sets the first timers. The tests then play game
 * frames and read the timers, the active drones and the calls recorded by the fake services. A
 * kind that should stay out of a test gets waits of 1000 s.
 */
#include "world/drones/DroneSystem.h"

#include <algorithm>

#include "WorldHarness.h"

using namespace worldtest;

namespace {

class DroneSystemTest : public WorldHarness {
protected:
    // Game frames through the engine, so the drones' routines run too.
    void Play(float seconds) { Step(static_cast<int>(seconds * 60 + 0.5f)); }
    // A gold drone that offers gems, caught.
    DroneController* CatchGemDrone() {
        SetDrone("BLACK", 1000, 1000, 1000);
        SetDrone("GOLD", 0.5f, 1000, 1000);
        data.GetDrone("GOLD")->cash_probability = 0;
        StartWorld({gametest::TestSaveFarm()});
        Play(0.6f);
        DroneController* drone = Only();
        if (drone) drone->OnDroneClick();
        return drone;
    }
    // Gives null for several drones as well as for none, so a stray second drone fails the test
    // instead of being overlooked.
    DroneController* Only() {
        return droneSystem.activeDrones().size() == 1 ? droneSystem.activeDrones().front().Get() : nullptr;
    }
};

TEST_F(DroneSystemTest, TheFirstDronesComeAtTheirStartTimeOrARandomWait) {
    // A start time above 0 is used as it stands, so the black drone waits 60 s. A start time of 0
    // means a random first wait from the range, here 120 to 240 s.
    SetDrone("BLACK", 60, 90, 180);
    SetDrone("GOLD", 0, 120, 240);
    StartWorld({gametest::TestSaveFarm()});
    EXPECT_FLOAT_EQ(droneSystem.timeUntilNextDrone, 60);
    EXPECT_GE(droneSystem.timeUntilNextProDrone, 120);
    EXPECT_LE(droneSystem.timeUntilNextProDrone, 240);
}

TEST_F(DroneSystemTest, AMoneyDroneSpawnsFliesAndLeavesAfterItsFlight) {
    SetDrone("BLACK", 1, 1000, 1000);
    SetDrone("GOLD", 1000, 1000, 1000);
    StartWorld({gametest::TestSaveFarm()});
    Play(1.05f);
    DroneController* drone = Only();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->gameObject()->name(), "money");
    // The map's robots play their box sounds meanwhile; the drone plays its fall once.
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), "money_fall"), 1);
    const auto& points = Map().moneyTransforms;
    EXPECT_NE(std::find_if(points.begin(), points.end(), [&](const Anchor& a) { return a.Get() == drone->gameObject()->parent(); }),
              points.end());
    // The next wait is set at the spawn, about 0.05 s ago, which the tolerance covers.
    EXPECT_NEAR(droneSystem.timeUntilNextDrone, 1000, 0.1);
    EXPECT_EQ(drone->animator->GetCurrentStateName(0), "fly");
    // The drone has already flown for about 0.05 s. After 299 s more it must still be there, and
    // 1.1 s later, past 300 s, it must be gone.
    Play(299);
    EXPECT_EQ(Only(), drone);
    Play(1.1f);
    EXPECT_TRUE(droneSystem.activeDrones().empty());
    EXPECT_FALSE(drone->gameObject()->activeSelf());
}

TEST_F(DroneSystemTest, ACaughtBlackDronePaysOnceAfterATenthOfASecondAndLeaves) {
    SetDrone("BLACK", 0.5f, 100, 100);
    SetDrone("GOLD", 1000, 1000, 1000);
    StartWorld({gametest::TestSaveFarm({0}, {0}, {0}, 10)});
    Play(0.6f);
    DroneController* drone = Only();
    ASSERT_NE(drone, nullptr);
    // The rate and the money are read before the click, so later farm sales cannot shift the
    // expected prize of twice the rate.
    const double base = farmSystem.GetMoneyEarningsWithMinimum();
    const double before = Model().currentMoney;
    drone->OnDroneClick();
    drone->OnDroneClick();  // a second tap does nothing
    EXPECT_EQ(Model().dronesCaught, 1);
    EXPECT_EQ(sounds.played.back(), "drone_tap 0");
    EXPECT_TRUE(drone->isProcessing);
    // The catch is counted at once but the money waits for the delay, so nothing has been paid yet
    // although the drone is processing.
    EXPECT_DOUBLE_EQ(Model().currentMoney, before);
    Play(0.15f);
    EXPECT_FALSE(drone->isProcessing);
    ASSERT_EQ(droneServices.giftWidgets.size(), 1u);
    EXPECT_DOUBLE_EQ(droneServices.giftWidgets[0], base * 2);
    EXPECT_GE(Model().currentMoney, before + base * 2 - 1e-9);  // the prize, and the farm's own sales
    EXPECT_EQ(sounds.played.back(), "ui_coins_quak");
    // A single increment shows that the second tap did not count towards the achievement either.
    ASSERT_EQ(games.increments.size(), 1u);
    EXPECT_EQ(games.increments[0].first, "BIRD_CATCH");
    Play(0.1f);
    EXPECT_TRUE(droneSystem.activeDrones().empty());
}

TEST_F(DroneSystemTest, AGoldGemPrizeOpensItsPopupOnceAfterBothTheReplyAndTheWait) {
    DroneController* drone = CatchGemDrone();
    ASSERT_NE(drone, nullptr);
    EXPECT_EQ(drone->gameObject()->name(), "Businessman");
    ASSERT_EQ(droneServices.droneKillCalls, 1);
    // The reply is delivered by hand before any frame has run, so it is the wait that holds the
    // popup back here.
    droneServices.pendingOk(25);  // the reply comes within the 0.1 s wait
    EXPECT_TRUE(droneServices.videoPopups.empty());
    Play(0.15f);
    ASSERT_EQ(droneServices.videoPopups.size(), 1u);
    EXPECT_EQ(droneServices.videoPopups[0], (std::pair{IDroneServices::eGift::GEMS, 25.0}));
    // Another second of frames shows that the popup is not opened a second time.
    Play(1);
    EXPECT_EQ(droneServices.videoPopups.size(), 1u);
    EXPECT_TRUE(droneSystem.activeDrones().empty());
}

TEST_F(DroneSystemTest, AFailedGemCallEndsTheCatchWithoutAPrize) {
    ASSERT_NE(CatchGemDrone(), nullptr);
    // Here the wait of 0.1 s is over before the answer comes, the opposite order to the gem prize
    // test, so the failed call is what ends the catch.
    Play(0.2f);
    droneServices.pendingFail();
    Play(0.1f);
    EXPECT_TRUE(droneServices.videoPopups.empty());
    EXPECT_TRUE(droneSystem.activeDrones().empty());
}

TEST_F(DroneSystemTest, OfflineOrWithoutAVideoNoGoldDroneComes) {
    SetDrone("BLACK", 1000, 1000, 1000);
    SetDrone("GOLD", 1, 50, 50);
    // Offline, the gold timer stands still at 1 s however long the game runs, so no spawn is tried
    // and no failure reported.
    droneServices.offline = true;
    StartWorld({gametest::TestSaveFarm()});
    Play(2);
    EXPECT_TRUE(droneSystem.activeDrones().empty());
    EXPECT_FLOAT_EQ(droneSystem.timeUntilNextProDrone, 1);  // its timer does not run
    droneServices.offline = false;
    // Online but without a video the timer does run. At its end the spawn is given up, reported
    // once and logged, and the next wait of 50 s begins.
    droneServices.videoReady = false;
    Play(1.05f);
    EXPECT_TRUE(droneSystem.activeDrones().empty());
    EXPECT_EQ(droneServices.goldBirdFails, 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "No video available, No Golden bird is spawn"));
    EXPECT_NEAR(droneSystem.timeUntilNextProDrone, 50, 0.1);
}

TEST_F(DroneSystemTest, TheManyBirdBoosterShortensTheWaitToItsBonus) {
    SetDrone("BLACK", 200, 100, 100);
    SetDrone("GOLD", 1000, 1000, 1000);
    data.GetBooster(gametest::eBoosterId::MANY_BIRD)->bonus = 10;
    StartWorld({gametest::TestSaveFarm()});
    SetBoosterEnd(gametest::eBoosterId::MANY_BIRD, clock.now + 3600);
    // One frame is enough to cut the running wait of 200 s down to the bonus of 10 s.
    Play(1.0f / 60);
    EXPECT_LE(droneSystem.timeUntilNextDrone, 10);
    // These 10 s bring the drone, and the wait drawn after it, 100 s from the table, is cut to 10
    // s as well.
    Play(10);
    EXPECT_EQ(droneSystem.activeDrones().size(), 1u);
    EXPECT_NEAR(droneSystem.timeUntilNextDrone, 10, 0.1);
}

TEST_F(DroneSystemTest, WithEverySpawnPointTakenNoDroneIsAdded) {
    StartWorld({gametest::TestSaveFarm()});
    // A spawn point counts as taken when it has a child, so one placeholder under each leaves
    // nowhere to put a drone.
    for (auto& point : Map().moneyTransforms) point->CreateChild("Busy");
    EXPECT_EQ(droneSystem.SelectParent("money"), nullptr);
    EXPECT_EQ(droneSystem.CreateDrone("money"), nullptr);
    EXPECT_TRUE(droneSystem.activeDrones().empty());
    EXPECT_EQ(droneSystem.SelectParent("other"), nullptr);
}

TEST_F(DroneSystemTest, PausedDronesKeepTheirTimers) {
    SetDrone("BLACK", 1, 100, 100);
    SetDrone("GOLD", 1000, 1000, 1000);
    StartWorld({gametest::TestSaveFarm()});
    droneSystem.PauseDrones();
    // Twice the wait passes while paused; the timer must still read exactly 1 s and then run on
    // from there.
    Play(2);
    EXPECT_FLOAT_EQ(droneSystem.timeUntilNextDrone, 1);
    droneSystem.ResumeDrones();
    Play(1.05f);
    EXPECT_EQ(droneSystem.activeDrones().size(), 1u);
}

TEST(DroneBandTest, TheFirstBandWhoseRunningWeightExceedsTheDrawIsChosen) {
    const std::vector<float> bands{50, 30, 20};
    // The running sums are 50, 80 and 100, and a draw must lie strictly below a sum to choose its
    // band: 49.9 gives band 0 but 50 gives band 1. A draw of 100 lies below none of them and falls
    // back to band 0.
    const std::pair<double, size_t> cases[] = {{0, 0}, {49.9, 0}, {50, 1}, {79.9, 1}, {80, 2}, {99.9, 2}, {100, 0}};
    for (const auto& [r, band] : cases) EXPECT_EQ(DroneController::ChooseBand(bands, r), band) << r;
}

}  // namespace
