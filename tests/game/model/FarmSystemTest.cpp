/*
 * Runs the simulation of the farms and checks what comes out: capacities, production, sales, taps,
 * stamina, badges, challenges and tutorial prompts. A test starts a game from saved farms, then
 * advances it with UpdateGame, with Play for a number of frames at sixty a second, or with a
 * direct call into farmSystem. Results are read from the game model, the farms and the harness's
 * recording fakes. Those fakes keep what they recorded for the whole test, so some tests clear
 * them before the step they measure.
 */
#include "game/model/FarmSystem.h"

#include <gtest/gtest.h>

#include "GameHarness.h"

using namespace gametest;

namespace {

class FarmSystemTest : public GameHarness {};

}  // namespace

TEST_F(FarmSystemTest, DerivedCapacitiesSumTheBuiltSlotsAndApplyTheirMultiplierOnce) {
    AddResearch(TestResearch("BIG_KITCHENS", eResearchType::MAX_PLANTS_MULT, 1, 0.1));
    AddResearch(TestResearch("FAST_ROBOTS", eResearchType::VEHICLE_CAPACITY_MULT, 1, 0.5));
    // The three lists are the levels of the kitchens, the robots and the trucks. Negative entries
    // are slots without a building and add no capacity.
    SaveFarmModel farm = TestSaveFarm({0, 1, -1, 7}, {1, 0, -1}, {1, -2});
    farm.level = 2;
    farm.researchLevels = std::map<std::string, int>{{"BIG_KITCHENS", 1}, {"FAST_ROBOTS", 2}};
    Start({farm});

    FarmModel& f = Farm(0);
    // The three built kitchens hold 250, and the research multiplies that sum once to 275.
    EXPECT_NEAR(f.maxPlants, (50 + 100 + 100) * 1.1, 1e-4);  // level 7 takes the last entry
    // Two levels of 0.5 make a factor of 2, so 180 becomes 360. Applying it to the robots and
    // again to their sum would give 720.
    EXPECT_DOUBLE_EQ(f.vehicleCapacity, (120 + 60) * 2.0);
    EXPECT_DOUBLE_EQ(f.truckCapacity, 20);
    // The truck capacity is counted in boxes and this one in fruits, with 10 fruits to a box here.
    EXPECT_DOUBLE_EQ(f.truckFruitCapacity(), 200);
    EXPECT_FLOAT_EQ(f.fruitValue, 4);
    EXPECT_EQ(f.maxResistance, 10);
    EXPECT_FLOAT_EQ(f.resistanceRegen, 0.5f);
    EXPECT_FLOAT_EQ(f.resistance, 10);
    // The sum of the levels, 1 + 2, and not the number of researches.
    EXPECT_EQ(f.researchLevelsCount, 3);
    EXPECT_EQ(f.researchHighestTier, 1);
}

TEST_F(FarmSystemTest, OneFrameProducesSellsWhatTheTransportTakesAndPays) {
    SaveFarmModel farm = TestSaveFarm({1}, {0}, {0}, 40.5);  // 100 plants room, 60 a minute by robot, 100 by truck
    Start({farm});
    Model().infinitySeeds = 10;  // bonus 0.02 a seed: x 1.2

    game->UpdateGame(0.5f);

    FarmModel& f = Farm(0);
    EXPECT_DOUBLE_EQ(f.dynamicModel->fruitsProduced, 80);  // 40 whole plants x 2
    // Of 80 produced, 60 by robot and 100 by truck, the smallest decides: 60 a minute is 1 a
    // second, at a value of 1, times 1 + 10 * 0.02.
    EXPECT_NEAR(Model().baseMoneyEarnings, 60.0 / 60 * 1 * 1.2, 1e-6);
    EXPECT_NEAR(Model().moneyEarnings, 1.2, 1e-6);
    // Earnings are a rate per second, so half a second pays half of 1.2.
    EXPECT_NEAR(Model().currentMoney, 0.6, 1e-6);
    EXPECT_NEAR(Model().totalMoneyEarned, 0.6, 1e-6);
    EXPECT_NEAR(Model().totalProductSold, 30, 1e-6);  // 60 a minute x 0.5 s of frame time
    // The robots carry 60 of the 80 fruits produced and hold back the sales, while 40.5 plants
    // leave the kitchens far from full.
    EXPECT_EQ(f.vehicleWarningMode, eWarningMode::ENABLED);
    EXPECT_EQ(f.cropWarningMode, eWarningMode::DISABLED);
    EXPECT_DOUBLE_EQ(f.plants(), 40.5);  // no growth without research
}

TEST_F(FarmSystemTest, ProductsSoldGrowWithTheFrameTimeSoAnyFrameRateCountsTheSame) {
    Start({TestSaveFarm({1}, {0}, {0}, 30)});  // 60 products a minute
    for (int i = 0; i < 30; ++i) game->UpdateGame(1.0f / 30);
    // Copied before the second loop because the counter keeps running; that loop adds another
    // second at twice the frame rate and must add the same 60.
    const double at30 = Model().totalProductSold;
    for (int i = 0; i < 60; ++i) game->UpdateGame(1.0f / 60);
    EXPECT_NEAR(at30, 60, 1e-3);  // the count grows by the rate a minute times the frame time
    EXPECT_NEAR(Model().totalProductSold, 120, 1e-3);
}

TEST_F(FarmSystemTest, BoostersVideoAndTapBonusMultiplyTheEarningsButNotTheBase) {
    Start({TestSaveFarm({1}, {0}, {0}, 30)});
    SetBoosterEnd(eBoosterId::BOLT_4, clock.now + 10);
    Model().finishVideoPowerUpTimestamp = clock.now + 10;
    Farm(0).tapValueMultiplier = 2;
    // The frame is a millisecond long because the tap bonus decays by 0.25 a second, and a long
    // frame would move it away from 2.
    game->UpdateGame(0.001f);
    EXPECT_NEAR(Model().baseMoneyEarnings, 1, 1e-6);
    // The booster's 4, the video's 2 and the tap bonus of 2 make 16, while the base rate above
    // stays at 1.
    EXPECT_NEAR(Model().moneyEarnings, 1 * 4 * 2 * 2, 1e-4);
}

TEST_F(FarmSystemTest, AFarmWithoutRobotsSellsNothingButStillGrows) {
    AddResearch(TestResearch("GROWTH", eResearchType::PLANTS_INCR_PER_MIN, 1, 60));
    // Both robot slots are empty, so the transport capacity is 0 although plants and a truck are
    // there.
    SaveFarmModel farm = TestSaveFarm({0}, {-1, -1}, {0}, 10);
    farm.researchLevels = std::map<std::string, int>{{"GROWTH", 1}};
    Start({farm});
    Play(60);
    EXPECT_DOUBLE_EQ(Model().currentMoney, 0);
    EXPECT_DOUBLE_EQ(Model().totalProductSold, 0);
    EXPECT_NEAR(Farm(0).plants(), 11, 1e-4);  // a plant a second
}

TEST_F(FarmSystemTest, GrowthNeverPassesTheKitchensCapacity) {
    AddResearch(TestResearch("GROWTH", eResearchType::PLANTS_INCR_PER_MIN, 1, 600));
    // At 600 plants a minute one second adds 10, which would take 48 to 58 if the room of 50 did
    // not stop it.
    SaveFarmModel farm = TestSaveFarm({0}, {0}, {0}, 48);
    farm.researchLevels = std::map<std::string, int>{{"GROWTH", 1}};
    Start({farm});
    Play(60);
    EXPECT_DOUBLE_EQ(Farm(0).plants(), 50);
    EXPECT_EQ(Farm(0).cropWarningMode, eWarningMode::ENABLED);
}

TEST_F(FarmSystemTest, TapsAddPlantsSpendStaminaAndRaiseTheTapBonusToItsCeiling) {
    Start({TestSaveFarm({0}, {0}, {0}, 10)});
    FarmModel& f = Farm(0);
    EXPECT_TRUE(farmSystem.AddPlants(f));
    EXPECT_DOUBLE_EQ(f.plants(), 11);
    EXPECT_FLOAT_EQ(f.resistance, 9);
    EXPECT_FLOAT_EQ(f.tapValueMultiplier, 1.5f);  // max(1, 1) + 0.5
    EXPECT_FLOAT_EQ(f.lastClickTimeLeft, 2);
    // The bonus rises by 0.5 a tap to 2, 2.5 and 3, and the last two taps run into the ceiling.
    for (int i = 0; i < 5; ++i) farmSystem.AddPlants(f);
    EXPECT_FLOAT_EQ(f.tapValueMultiplier, 3);  // capped at tap_bonus
    // One effect is recorded for an accepted tap, with the farm's index 0: one from the first tap
    // and five from the loop.
    EXPECT_EQ(screens.menu.plantFx, std::vector<int>(6, 0));

    // A tap costs 1 stamina, so half a point is not enough.
    f.resistance = 0.5f;
    EXPECT_FALSE(farmSystem.AddPlants(f));  // tired farmers
    EXPECT_DOUBLE_EQ(f.plants(), 16);
    EXPECT_FLOAT_EQ(f.lastClickTimeLeft, 2);  // the refused tap still holds back regeneration
}

TEST_F(FarmSystemTest, ATapOnAFullFarmIsRefusedWithoutSpendingStamina) {
    Start({TestSaveFarm({0}, {0}, {0}, 49.5)});
    FarmModel& f = Farm(0);
    // There is room for half a plant, so the call succeeds and the rest of the 10 is dropped at
    // the capacity.
    EXPECT_TRUE(farmSystem.AddTestPlants(f, 10));
    EXPECT_DOUBLE_EQ(f.plants(), 50);
    EXPECT_FALSE(farmSystem.AddPlants(f));
    // The missing point was spent by the accepted call, which costs 1 whatever number of plants it
    // asks for. The refused tap took nothing.
    EXPECT_FLOAT_EQ(f.resistance, 9);
}

TEST_F(FarmSystemTest, UltraQevTapsCostNoStaminaAndWorkWhenTired) {
    Start({TestSaveFarm()});
    // The end second itself still counts here, unlike in GetTemporaryValueBonus, where a booster
    // is over at its end timestamp.
    SetBoosterEnd(eBoosterId::ULTRA_QEV, clock.now);  // running while its end is not past
    FarmModel& f = Farm(0);
    f.resistance = 0;
    EXPECT_TRUE(farmSystem.AddPlants(f));
    EXPECT_FLOAT_EQ(f.resistance, 0);
    SetBoosterEnd(eBoosterId::ULTRA_QEV, clock.now - 1);
    // With the booster past its end, the stamina of 0 matters again and the tap is refused.
    EXPECT_FALSE(farmSystem.AddPlants(f));
}

TEST_F(FarmSystemTest, StaminaRegeneratesOnlyAfterTheWaitSinceTheLastTap) {
    Start({TestSaveFarm()});
    FarmModel& f = Farm(0);
    // Four taps at 1 stamina bring it from 10 to 6 and restart the wait.
    for (int i = 0; i < 4; ++i) farmSystem.AddPlants(f);
    ASSERT_FLOAT_EQ(f.resistance, 6);
    Play(119);  // just under the 2 s wait
    EXPECT_FLOAT_EQ(f.resistance, 6);
    Play(61);  // one second of regeneration at 0.5 a second
    // The tolerance leaves room for one frame more or less, which is about 0.008 stamina.
    EXPECT_NEAR(f.resistance, 6.5, 0.01);
    // Ten seconds would add 5 to 6.5, so the value has to stop at the maximum of 10.
    Play(600);
    EXPECT_FLOAT_EQ(f.resistance, 10);
}

TEST_F(FarmSystemTest, TheTapBonusDecaysToOneAndDropsToOneBelowItsFloor) {
    // The floor is 1 + maxTapValueMult, and the decay is 0.25 a second times that floor. In the
    // last case 2.2 falls by 0.5 to 1.7, which is under the floor of 2, so the bonus drops to 1 at
    // once.
    struct Case {
        float maxTapValueMult, start, dt, expected;
    } cases[] = {
        {0, 3, 1, 2.75f},    // 0.25 a second
        {0, 1.1f, 1, 1},     // never below 1
        {1, 5, 1, 4.5f},     // the decay scales with the floor 2
        {1, 2.2f, 1, 1},     // below the floor 2: straight to 1
    };
    Start({TestSaveFarm()});
    FarmModel& f = Farm(0);
    for (const auto& c : cases) {
        f.maxTapValueMult = c.maxTapValueMult;
        f.tapValueMultiplier = c.start;
        // Calling UpdateFarm directly lets a case cover a whole second in one step.
        farmSystem.UpdateFarm(f, c.dt, clock.now);
        EXPECT_FLOAT_EQ(f.tapValueMultiplier, c.expected) << c.maxTapValueMult << " " << c.start;
    }
}

TEST_F(FarmSystemTest, CashBadgesUnlockEveryThresholdCrossedInAFrameFromTheTopDown) {
    // The first case starts above the CASH_MONEY_1 threshold and passes only the second. The next
    // case passes both in one frame and expects the higher badge first. The last starts above both
    // and unlocks nothing.
    struct Case {
        double before, after;
        std::vector<std::string> badges;
    } cases[] = {
        {5e8, 2e9, {"CASH_MONEY_2"}},
        {5e5, 2e9, {"CASH_MONEY_2", "CASH_MONEY_1"}},
        {2e9, 3e9, {}},
    };
    Start({TestSaveFarm({0}, {0}, {0}, 30)});  // sells one product a second
    for (const auto& c : cases) {
        games.unlocked.clear();
        Model().currentMoney = c.before;
        // The value is overwritten after Start and no refresh follows, so one product sold in the
        // one-second update pays exactly this amount.
        Farm(0).fruitValue = static_cast<float>(c.after - c.before);  // the frame earns the difference
        farmSystem.UpdateSystem(1);
        EXPECT_EQ(games.unlocked, c.badges) << c.before << " -> " << c.after;
    }
}

TEST_F(FarmSystemTest, PlantBadgesUnlockTheThresholdsATapCrosses) {
    // Three level 1 kitchens hold 300, so the taps are not cut short by the capacity.
    Start({TestSaveFarm({1, 1, 1}, {0}, {0}, 25)});
    // Drops whatever was recorded during the start, so that the list holds only what the taps
    // unlock.
    games.unlocked.clear();
    farmSystem.AddTestPlants(Farm(0), 10);
    EXPECT_EQ(games.unlocked, std::vector<std::string>{"FARM_PLANTS_1"});
    farmSystem.AddTestPlants(Farm(0), 10);
    // Going from 35 to 45 passes no threshold, and a badge already passed is not unlocked again.
    EXPECT_EQ(games.unlocked.size(), 1u);
}

TEST_F(FarmSystemTest, AChallengeCompletesInTheFirstFrameEveryFarmHoldsItsPlantGoal) {
    auto challenges = std::make_shared<FakeQuestGroup>();
    // The plant goal of farm i is read at index 2i + 1 of the list, so farm 0 needs 20 and farm 1
    // needs 40. The 7 is the key under which the challenge is stored once completed, and the 2 is
    // its tier.
    challenges->Add(std::make_shared<FakeQuest>("C1", "FARM_CHALLENGE", std::vector<double>{0, 20, 0, 40}, 7, 2));
    challenges->Add(std::make_shared<FakeQuest>("C2", "FARM_CHALLENGE", std::vector<double>{0, 5}, 8, 1));
    // The group has to be in place before Start, which already chooses the current challenge.
    questGroups.groups["CHALLENGES"] = challenges;
    Start({TestSaveFarm({0}, {0}, {0}, 25), TestSaveFarm({0}, {0}, {0}, 39)});
    ASSERT_TRUE(Model().currentChallenge);
    EXPECT_EQ(Model().currentChallenge->Id(), "C1");
    EXPECT_EQ(Model().currentLocalChallenge->tier, 2);

    game->UpdateGame(testsupport::kFrame);
    EXPECT_EQ(Model().currentLocalChallenges->count(7), 0u);  // farm 1 is below 40

    // Reaching the goal exactly is enough.
    Farm(1).SetPlants(40);
    // Held here because completing it makes the model point at the next challenge.
    auto completed = Model().currentLocalChallenge;
    game->UpdateGame(testsupport::kFrame);
    ASSERT_EQ(Model().currentLocalChallenges->count(7), 1u);
    EXPECT_EQ(Model().currentLocalChallenges->at(7), completed);
    EXPECT_EQ(completed->progressValue, 1);
    EXPECT_EQ(Model().currentChallenge->Id(), "C2");  // the next one is chosen
    EXPECT_EQ(screens.menu.newQuestButtonRefreshes, 1);
}

TEST_F(FarmSystemTest, AChallengeWithFewerGoalsThanFarmsCountsTheMissingGoalsAsMet) {
    auto challenges = std::make_shared<FakeQuestGroup>();
    challenges->Add(std::make_shared<FakeQuest>("C1", "FARM_CHALLENGE", std::vector<double>{0, 20}, 7));
    questGroups.groups["CHALLENGES"] = challenges;
    // Farm 1 has no plants at all, so any positive goal for it would keep the challenge open.
    Start({TestSaveFarm({0}, {0}, {0}, 20), TestSaveFarm({0}, {0}, {0}, 0)});
    game->UpdateGame(testsupport::kFrame);
    EXPECT_EQ(Model().currentLocalChallenges->count(7), 1u);
}

TEST_F(FarmSystemTest, TheEvolveTutorialStartsOnceTheFirstFruitIsDiscoveredAndAffordable) {
    SaveFarmModel farm = TestSaveFarm();
    farm.fruitLevelDiscovered = 1;
    // One short of the price of the first evolution, although the fruit is already discovered.
    Start({farm}, 499);
    evolveTutorial.canBeEnabled = true;
    prestigeTutorial.canBeEnabled = true;
    farmSystem.UpdateTutorialStatus();
    EXPECT_TRUE(evolveTutorial.enables.empty());

    Model().currentMoney = 500;  // evolve_prices[1]
    // An open popup holds the tutorial back even when everything else is fulfilled.
    screens.popupOpen = true;
    farmSystem.UpdateTutorialStatus();
    EXPECT_TRUE(evolveTutorial.enables.empty());
    screens.popupOpen = false;
    farmSystem.UpdateTutorialStatus();
    EXPECT_EQ(evolveTutorial.enables, std::vector<bool>{false});
    EXPECT_TRUE(prestigeTutorial.enables.empty());
}

TEST_F(FarmSystemTest, ThePrestigeTutorialStartsFromEnoughPrestigeSeedsOrWithSeedsHeld) {
    Start({TestSaveFarm()});
    prestigeTutorial.canBeEnabled = true;
    // The root of 99 is about 9.95 and rounds down to 9 seeds, just below the 10 that are needed.
    Model().totalMoneyEarned = 99e6;  // (99)^0.5 < 10 seeds
    farmSystem.UpdateTutorialStatus();
    EXPECT_TRUE(prestigeTutorial.enables.empty());
    Model().totalMoneyEarned = 100e6;
    farmSystem.UpdateTutorialStatus();
    EXPECT_EQ(prestigeTutorial.enables.size(), 1u);

    prestigeTutorial.canBeEnabled = true;
    // With no lifetime money there is nothing to earn from a prestige, so the one seed held must
    // be the reason for the second start.
    Model().totalMoneyEarned = 0;
    Model().infinitySeeds = 1;
    account.tutorialRunning = true;
    farmSystem.UpdateTutorialStatus();
    EXPECT_EQ(prestigeTutorial.enables.size(), 1u);  // not while a tutorial runs
    account.tutorialRunning = false;
    farmSystem.UpdateTutorialStatus();
    EXPECT_EQ(prestigeTutorial.enables.size(), 2u);
}

TEST_F(FarmSystemTest, TheRatePromptOpensOncePerThresholdAndNeverAfterItIsAccepted) {
    // Kept for the whole test, because the expected text has the number with an English thousands
    // separator.
    EnglishDevice english;
    Start({TestSaveFarm()});
    Model().totalMoneyEarned = 2e4;
    farmSystem.UpdateTutorialStatus();
    farmSystem.UpdateTutorialStatus();
    ASSERT_EQ(screens.ratePopups.size(), 1u);
    EXPECT_EQ(screens.ratePopups[0], "UI_RATE_DESC(10,000)") << "no blank without a unit";
    // The index moves on to the next threshold, while the flag for threshold 0 remembers that its
    // prompt was shown. The second call above therefore opens nothing.
    EXPECT_EQ(preferences.GetInt("AppReviewShownIndex", 0), 1);
    EXPECT_TRUE(preferences.GetBool("AppReviewShown_0", false));

    screens.rateAccept();  // accepted: every prompt counts as shown
    Model().totalMoneyEarned = 2e6;
    farmSystem.UpdateTutorialStatus();
    EXPECT_EQ(screens.ratePopups.size(), 1u);
}

TEST_F(FarmSystemTest, EarningsWithMinimumTakeTheLastFarmsProductValueWhenTheFarmsEarnLess) {
    Start({TestSaveFarm(), TestSaveFarm()});
    // No frame has run, so the farms earn 0 and the minimum applies: the last farm's value of 3
    // times 1 + 50 * 0.02.
    Farm(1).fruitValue = 3;
    Model().infinitySeeds = 50;  // x 2
    EXPECT_NEAR(farmSystem.GetMoneyEarningsWithMinimum(), 6, 1e-6);
    Model().baseMoneyEarnings = 10;
    // Once the base earnings exceed the minimum they are returned as they are, without the seed
    // bonus applied on top.
    EXPECT_DOUBLE_EQ(farmSystem.GetMoneyEarningsWithMinimum(), 10);
}

TEST_F(FarmSystemTest, TheAncientSeedsFollowTheAccountResourceUntilDisabled) {
    // Put into the account before Start, so this covers the value read when the system starts; the
    // later Set covers a change while it runs.
    account.resources["ancient_seeds"] = 3;
    Start({TestSaveFarm()});
    EXPECT_EQ(farmSystem.ancientSeeds, 3);
    account.Set("ancient_seeds", 4);
    EXPECT_EQ(farmSystem.ancientSeeds, 4);
    // Disabling must take the listener off the account, or later changes would still call into the
    // system.
    farmSystem.Disable();
    EXPECT_FALSE(account.listener);
}
