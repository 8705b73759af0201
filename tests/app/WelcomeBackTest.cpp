// Money earned while the game was closed, paid when it starts again, over the
// shipped scenes against orchard-server: the device plays a farm, quits, and
// starts again after a set absence of server time (the server's and the
// device's clocks are pinned). The start pays the closed form of the farms'
// earnings over the absence, capped by what the silos hold; below two
// minutes it pays silently, from two minutes on it shows the welcome-back
// popup, which logs what it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "ShippedGame.h"
#include "TestSupport.h"
#include "game/model/FarmModel.h"
#include "game/model/FarmStaticModel.h"
#include "game/tasks/TaskShowWelcomeBackPopup.h"
#include "presentation/MenuProvider.h"
#include "screens/rewards/WelcomeBackPopup.h"

namespace {

using apptest::GameStart;

// What one farm earns over T seconds away, with no booster running: the
// plants grow from the whole plants it has towards its maximum, and the
// transport takes what it can carry per minute.
double ClosedFormEarnings(const quorvanta::FarmModel& farm, double T, double seedsFactor) {
    const double g = farm.plantsIncreasePerMin * (1 + farm.plantsIncreasePerMinMultiplier) / 60 *
                     (1 + farm.plantsIncreasePerMinMultiplierNotPlaying);
    const double P0 = std::floor(farm.plants());
    const double final = std::min(P0 + std::floor(T * g), farm.maxPlants);
    const float k = (1 + farm.fruitsMultiplier) * farm.staticModel->fruits_per_plant;
    const double cap = std::min(farm.vehicleCapacity, farm.truckCapacity * farm.staticModel->fruit_per_box);
    const double S = std::min(final, std::ceil(cap / k));
    double E = 0, rest = T;
    if (S > P0) {
        E = (S - P0) * (P0 + S - 1) / 2 / g;
        rest = T - (S - P0) / g;
    }
    const double W = rest > 0 ? E + S * rest : E;
    const double products = W * k / 60;
    return products * farm.fruitValue * seedsFactor;
}

class WelcomeBackTest : public apptest::ShippedGameTest {
protected:
    // A device whose local save is a growing tomato farm, before its first registration.
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks();
        UseGrowingFarmSave();
    }

    quorvanta::TaskShowWelcomeBackPopup* WelcomeBackTask(GameStart& start) {
        auto found = start.engine().FindObjectsOfType<quorvanta::TaskShowWelcomeBackPopup>();
        return found.empty() ? nullptr : found.front();
    }
};

TEST_F(WelcomeBackTest, EachStartPaysTheClosedFormOfTheAbsenceCappedByTheSilos) {
    {
        GameStart first(server.baseUrl(), dataDir);
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(first.ReachGame()) << LogTail();
        first.Play(30, 100);  // the farm fills up
        ASSERT_TRUE(first.Quit());
    }
    struct Case {
        int absence;     // seconds of server time since the last save
        int paidFor;     // seconds the silos hold of it (one silo: 3600)
        bool popup;
    };
    int64_t savedAt = kServerStart;
    for (const Case& c : {Case{60, 60, false}, Case{600, 600, true}, Case{7200, 3600, true}}) {
        SCOPED_TRACE("away " + std::to_string(c.absence) + " s");
        FixServerClock(savedAt + c.absence);
        GameStart start(server.baseUrl(), dataDir);
        ASSERT_TRUE(start.Start());
        ASSERT_TRUE(start.ReachGame()) << LogTail();
        // The farms stand still from here: only the welcome-back step moves the money.
        start.Controller()->isDebugPaused = true;
        const quorvanta::FarmModel& farm = *start.Farms().GetModel(0);
        ASSERT_GT(farm.plants(), 0);
        const double seeds = 1 + start.Controller()->model->infinitySeeds * start.Farms().GetInfinitySeedsBonus();
        const double expected = ClosedFormEarnings(farm, c.paidFor, seeds);
        const double before = start.Money();
        log.Clear();
        auto* popup = start.SceneContainer().Resolve<presentation::MenuProvider>()->GetMenuNow<quorvanta::WelcomeBackPopup>(
            quorvanta::WelcomeBackPopup::kMenuName);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(start.StepUntil([&] {
            return popup->isVisible() || (WelcomeBackTask(start) && WelcomeBackTask(start)->completed);
        }));
        EXPECT_GT(expected, 0);
        EXPECT_NEAR(start.Money() - before, expected, 1e-6 * expected);
        EXPECT_EQ(popup->isVisible(), c.popup) << LogTail(5);
        if (c.popup) {
            EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#WelcomeBack# shows \"You earned "));
            EXPECT_TRUE(log.Contains(platform::LogLevel::Info, " after " + std::to_string(c.absence) + " s away"));
            popup->OnContinueButtonClick();
            ASSERT_TRUE(start.StepUntil([&] { return WelcomeBackTask(start)->completed; }, 3))
                << "the task waits until the player goes on";
        }
        start.Controller()->isDebugPaused = false;
        ASSERT_TRUE(start.Quit());
        savedAt += c.absence;
    }
}

// Back from the background after the restart threshold (60 s of server
// time): the restart manager restarts the game, the leaving game controller
// pays nothing (its guard reads the restart manager), and the new start pays
// the absence once.
TEST_F(WelcomeBackTest, AResumeAfterTheRestartThresholdRestartsAndTheNewStartPaysTheAbsenceOnce) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    start.Play(30, 100);
    const double moneyAtPause = start.Money();
    start.engine().SetApplicationPaused(true);  // the pause save point, at the server's start time
    start.Step(0.5);
    platform::Ref<quorvanta::GameController> leaving = start.Controller();

    FixServerClock(kServerStart + 100);
    deviceClock.AdvanceSeconds(100);
    start.engine().SetApplicationPaused(false);
    ASSERT_TRUE(leaving);
    ASSERT_TRUE(leaving->collaborators().restartUnderWay);
    EXPECT_TRUE(leaving->collaborators().restartUnderWay()) << "the resume restarts the game";

    ASSERT_TRUE(start.StepUntil([&] { return !leaving && start.Controller() && start.Controller()->isEnabled; }, 30))
        << LogTail();
    start.Controller()->isDebugPaused = true;
    const quorvanta::FarmModel& farm = *start.Farms().GetModel(0);
    const double expected = ClosedFormEarnings(farm, 100, 1);
    const double before = start.Money();
    EXPECT_NEAR(before, moneyAtPause, 0.1) << "the new start goes on from the pause save";
    ASSERT_TRUE(start.StepUntil([&] { return WelcomeBackTask(start) && WelcomeBackTask(start)->completed; }));
    EXPECT_GT(expected, 0);
    EXPECT_NEAR(start.Money() - before, expected, 1e-6 * expected) << "the absence is paid once";
    start.Step(1);
    EXPECT_NEAR(start.Money() - before, expected, 1e-6 * expected);
}

}  // namespace
