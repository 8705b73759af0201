/*
 * Checks how lifetime money turns into infinity seeds and back, what bonus a seed gives, and which
 * parts of a farm a reset clears or leaves. The tests start a game through the shared harness,
 * write fields of the game model directly and then ask farmSystem for the result. Start comes
 * first throughout, since Model() and Farm() are read only after it.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"

using namespace gametest;

namespace {

class FarmPrestigeTest : public GameHarness {};

}  // namespace

TEST_F(FarmPrestigeTest, SeedsComeFromLifetimeMoneyAndTheEarnedMultiplier) {
    Start();
    EXPECT_DOUBLE_EQ(farmSystem.TransformMoneyToSeed(4e6), 2);  // (4e6 / 1e6) ^ 0.5
    Model().infinitySeedEarnedMultiplier = 0.5f;
    // The multiplier enters as 1 + 0.5, so the 2 seeds from above become 3; at 0 it leaves the
    // square root unchanged.
    EXPECT_DOUBLE_EQ(farmSystem.TransformMoneyToSeed(4e6), 3);

    Model().infinitySeedEarnedMultiplier = 0;
    Model().totalMoneyEarned = 999999;
    // The root of 0.999999 is just below 1, so one unit of money short of the divider still earns
    // nothing.
    EXPECT_DOUBLE_EQ(farmSystem.GetPrestigeEarned(), 0);  // rounded down
    Model().totalMoneyEarned = 9e6;
    EXPECT_DOUBLE_EQ(farmSystem.GetPrestigeEarned(), 3);
}

TEST_F(FarmPrestigeTest, SeedsToMoneyIsTheInverseOfMoneyToSeeds) {
    Start();
    for (float multiplier : {0.0f, 0.25f, 2.0f}) {
        Model().infinitySeedEarnedMultiplier = multiplier;
        for (double money : {0.0, 1.0, 123456.0, 7.5e9, 3e21}) {
            const double back = farmSystem.TransformSeedToMoney(farmSystem.TransformMoneyToSeed(money));
            // The tolerance is relative, so 3e21 may be off by 3e12, while 0 has to come back as
            // exactly 0.
            EXPECT_NEAR(back, money, money * 1e-9) << multiplier << " " << money;
        }
    }
}

TEST_F(FarmPrestigeTest, AncientSeedsRaiseTheBonusPerInfinitySeed) {
    Start();
    EXPECT_FLOAT_EQ(farmSystem.GetInfinitySeedsBonus(), 0.02f);
    account.Set("ancient_seeds", 3);
    // Three ancient seeds give 0.02 * 1.3 = 0.026. No refresh is called after the account changes.
    EXPECT_FLOAT_EQ(farmSystem.GetInfinitySeedsBonus(), 0.02f * (1 + 0.1f * 3));
}

TEST_F(FarmPrestigeTest, ResettingAFarmStartsItAgainWithOneOfEachAndAHundredMoney) {
    AddResearch(TestResearch("F1", eResearchType::FRUITS_MULT, 1, 0.1));
    AddPremium(TestResearch("PREMIUM", eResearchType::FRUITS_MULT, 1, 0.1), 1);
    // Two kitchens, two robots and two trucks, some above level 0, so the reset has to both
    // shorten the lists and lower the levels.
    SaveFarmModel saved = TestSaveFarm({1, 1}, {1, 0}, {1, 0}, 70);
    saved.level = 2;
    saved.extractorLevel = 3;
    saved.fruitLevelDiscovered = 2;
    saved.researchLevels = std::map<std::string, int>{{"F1", 4}};
    Start({saved}, 5000);
    Model().infinitySeeds = 7;
    Model().silos.silos = 3;
    SetBoosterEnd(eBoosterId::BOLT_2, clock.now + 100);
    FarmModel& f = Farm(0);
    f.tapValueMultiplier = 2.5f;
    f.resistance = 1;
    // One frame makes the earnings rates nonzero; without it the checks for 0 after the reset
    // would prove nothing.
    game->UpdateGame(testsupport::kFrame);

    farmSystem.ResetFarm(f);

    EXPECT_EQ(f.dynamicModel->cropLevels, kernel::List<int>{0});
    EXPECT_EQ(f.dynamicModel->vehicleLevels, kernel::List<int>{0});
    EXPECT_EQ(f.dynamicModel->truckLevels, kernel::List<int>{0});
    EXPECT_EQ(f.cropPlantModes, std::vector<int>{-2});
    EXPECT_DOUBLE_EQ(f.plants(), 0);
    EXPECT_DOUBLE_EQ(f.dynamicModel->fruitsProduced, 0);
    EXPECT_FLOAT_EQ(f.tapValueMultiplier, 1);
    EXPECT_EQ(f.GetResearch("F1")->level(), 0);
    // F1 falls from level 4 to 0 and contributes a factor of 1, which leaves 1 * 1.1 - 1 = 0.1.
    EXPECT_NEAR(f.fruitsMultiplier, 0.1, 1e-6);  // the premium research stays
    EXPECT_DOUBLE_EQ(f.maxPlants, 50);
    EXPECT_FLOAT_EQ(f.resistance, 10);
    EXPECT_EQ(f.cropWarningMode, eWarningMode::NONE);
    EXPECT_EQ(world.characterResets, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(Model().currentMoney, 100);
    EXPECT_DOUBLE_EQ(Model().moneyEarnings, 0);
    EXPECT_DOUBLE_EQ(Model().baseMoneyEarnings, 0);
    // Left to the caller or untouched.
    EXPECT_EQ(f.dynamicModel->level, 2);
    EXPECT_EQ(f.dynamicModel->extractorLevel, 3);
    EXPECT_EQ(f.fruitLevelDiscovered, 2);
    EXPECT_DOUBLE_EQ(Model().infinitySeeds, 7);
    EXPECT_EQ(Model().silos.silos, 3);
    EXPECT_EQ(Model().GetBoosterEndTimestamp(eBoosterId::BOLT_2), clock.now + 100);
    EXPECT_EQ(Model().GetResearchByTemplateId("PREMIUM")->level(), 1);
}
