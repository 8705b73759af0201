/*
 * Checks how research levels, premium researches and medals become values of a farm or of the
 * whole game, what buying levels costs, and how running boosters combine. Templates are registered
 * before the game starts, and the farm's saved levels are applied during the start. A level bought
 * through UpgradeResearch takes effect at once, whereas the tests that call SetLevel directly
 * follow it with RefreshFarm to have the derived values recomputed.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"

using namespace gametest;

namespace {

class FarmResearchTest : public GameHarness {
protected:
    // Starts a one-farm game whose farm holds the given research levels.
    void StartWith(std::map<std::string, int> levels) {
        SaveFarmModel farm = TestSaveFarm();
        farm.researchLevels = std::move(levels);
        Start({farm});
    }
    // The lookup result is dereferenced at once, so the id must be one registered with AddResearch
    // before the game was started.
    ResearchModel& Research(const std::string& id) { return *Farm(0).GetResearch(id); }
};

}  // namespace

TEST_F(FarmResearchTest, FarmTiersCombineLinearTypesByProductOrSumAndPowerTypesMultiply) {
    // The arguments after the type are the tier and the bonus per level; later tests also pass the
    // maximum level and the list of prices.
    AddResearch(TestResearch("F1", eResearchType::FRUITS_MULT, 1, 0.1));
    AddResearch(TestResearch("F2", eResearchType::FRUITS_MULT, 2, 0.1));
    AddResearch(TestResearch("P1", eResearchType::PLANTS_PER_MIN_MULT, 1, 0.1));
    AddResearch(TestResearch("P3", eResearchType::PLANTS_PER_MIN_MULT, 3, 0.2));
    AddResearch(TestResearch("V1", eResearchType::MAX_VEHICLES, 1, 1));
    AddResearch(TestResearch("V2", eResearchType::MAX_VEHICLES, 2, 1));
    AddResearch(TestResearch("LINEAR_VALUE", eResearchType::FRUIT_VALUE_MULT, 1, 0.5));
    AddResearch(TestResearch("POWER_VALUE", eResearchType::FRUIT_VALUE_MULT_IT, 2, 2));
    AddResearch(TestResearch("POWER_TAP", eResearchType::MAX_TAP_VALUE_MULT_IT, 1, 3));
    // POWER_TAP is left out on purpose and stays at level 0, and POWER_VALUE gets level 2 so that
    // its power differs from a plain product.
    StartWith({{"F1", 1}, {"F2", 1}, {"P1", 1}, {"P3", 1}, {"V1", 1}, {"V2", 1}, {"LINEAR_VALUE", 1}, {"POWER_VALUE", 2}});

    FarmModel& f = Farm(0);
    // Tiers multiply, giving 0.21 where a plain sum would give 0.2. The stored value is the factor
    // less 1.
    EXPECT_NEAR(f.fruitsMultiplier, 1.1 * 1.1 - 1, 1e-6);
    EXPECT_NEAR(f.plantsIncreasePerMinMultiplier, 1.1 * 1.0 * 1.2 - 1, 1e-6);  // the empty tier 2 multiplies by 1
    // Robot slots are added across tiers, 1 + 1, and come on top of the farm's own 3.
    EXPECT_EQ(f.maxVehiclesIncrease, 2);
    EXPECT_EQ(f.GetMaxVehicles(), 5);
    // The linear research gives 1 + 0.5 and the power research 2 squared, so the factor is 6 and
    // the stored multiplier 5.
    EXPECT_NEAR(f.fruitValueMultiplier, 1.5 * 4 - 1, 1e-6);  // both value types feed one value
    EXPECT_NEAR(f.fruitValue, 6, 1e-5);
    EXPECT_FLOAT_EQ(f.maxTapValueMult, 0);  // a power research at level 0 leaves the factor at 1
}

TEST_F(FarmResearchTest, PremiumResearchesAndMedalsAddToTheFarmsValue) {
    AddResearch(TestResearch("F1", eResearchType::FRUITS_MULT, 1, 0.1));
    AddResearch(TestResearch("R1", eResearchType::MAX_RESISTANCE, 1, 2));
    AddPremium(TestResearch("PREMIUM_FRUITS", eResearchType::FRUITS_MULT, 1, 0.1), 2);
    AddPremium(TestResearch("PREMIUM_STAMINA", eResearchType::MAX_RESISTANCE, 1, 3), 1);
    auto medal = std::make_shared<MedalStaticModel>();
    medal->id = "GOLDEN_TOMATO";
    medal->improvement_type = eResearchType::PLANTS_PER_MIN_MULT;
    medal->improvement_values = {0.1f, 0.25f};
    events.medalTemplates.insert_or_assign(medal->id, medal);
    // The level is used directly as the index, so level 1 picks 0.25 and not the first entry 0.1.
    events.medalLevels[medal->id] = 1;
    StartWith({{"F1", 1}, {"R1", 1}});

    FarmModel& f = Farm(0);
    // The premium research stands at level 2 and gives 1 + 2 * 0.1 = 1.2, which multiplies the
    // farm's own 1.1 to 1.32.
    EXPECT_NEAR(f.fruitsMultiplier, 1.1 * 1.2 - 1, 1e-6);
    EXPECT_EQ(f.maxResistance, 15);  // 10 + 2 + 3
    EXPECT_NEAR(f.plantsIncreasePerMinMultiplier, 0.25, 1e-6);
    EXPECT_EQ(Model().premiumResearches.size(), 2u);
    EXPECT_EQ(Model().GetResearchByTemplateId("PREMIUM_FRUITS")->level(), 2);
}

TEST_F(FarmResearchTest, GameWideTypesSetTheGameModel) {
    AddResearch(TestResearch("SILO", eResearchType::SILO_DURATION_INCR, 1, 600));
    AddResearch(TestResearch("HOLD", eResearchType::HOLD_TAP_PLANTS, 1, 2));
    AddResearch(TestResearch("VIDEO", eResearchType::VIDEO_POWER_UP_TIME_INCR, 1, 120.7));
    AddResearch(TestResearch("SEED_BONUS", eResearchType::INFINITY_SEED_BONUS_INCR, 1, 0.01));
    AddResearch(TestResearch("MULTI", eResearchType::MULTI_FARM_TAP, 1, 1));
    StartWith({{"SILO", 2}, {"HOLD", 1}, {"VIDEO", 1}, {"SEED_BONUS", 1}, {"MULTI", 1}});

    // Two levels of 600 add up to 1200.
    EXPECT_FLOAT_EQ(Model().siloDurationIncrease, 1200);
    EXPECT_EQ(Model().holdPlants, 2);
    EXPECT_EQ(Model().videoPowerUpTimeIncrease, 120);  // truncated
    // The research adds 0.01 to the base bonus of 0.02 a seed.
    EXPECT_NEAR(Model().infinitySeedBonus, 0.03, 1e-6);
    EXPECT_TRUE(Model().multiFarmTap);
    Research("MULTI").SetLevel(0);
    farmSystem.RefreshFarm(Farm(0));
    EXPECT_TRUE(Model().multiFarmTap);  // never set back
}

TEST_F(FarmResearchTest, BuyingLevelsCostsTheNextPricesLessTheDiscountOrIsRefusedWhole) {
    AddResearch(TestResearch("F1", eResearchType::FRUITS_MULT, 2, 0.1, 5, {10, 20, 30}));
    AddResearch(TestResearch("CHEAP", eResearchType::RESEARCH_COST_MULT, 1, 0.25));
    StartWith({});
    ResearchModel& r = Research("F1");

    // Three levels cost 60, so 59 is one short. The first two would cost only 30, yet none is
    // bought and no money is taken.
    Model().currentMoney = 59;
    EXPECT_FALSE(farmSystem.UpgradeResearch(Farm(0), r, 3));
    EXPECT_EQ(r.level(), 0);
    EXPECT_DOUBLE_EQ(Model().currentMoney, 59);

    Model().currentMoney = 100;
    ASSERT_TRUE(farmSystem.UpgradeResearch(Farm(0), r, 3));  // 10 + 20 + 30
    EXPECT_DOUBLE_EQ(Model().currentMoney, 40);
    // Lifetime money does not move with spending, and the balance was written directly without
    // going through AddMoney.
    EXPECT_DOUBLE_EQ(Model().totalMoneyEarned, 0);
    EXPECT_EQ(r.level(), 3);
    EXPECT_EQ(Farm(0).researchLevelsCount, 3);
    EXPECT_EQ(Farm(0).researchHighestTier, 2);
    EXPECT_NEAR(Farm(0).fruitsMultiplier, 0.3, 1e-6);
    // The counter grows by the number of levels bought, not by one for the purchase.
    EXPECT_EQ(games.increments, (std::vector<std::pair<std::string, int>>{{"RESEARCH_AMOUNT", 3}}));

    EXPECT_FALSE(farmSystem.UpgradeResearch(Farm(0), r, 3));  // past max level 5
    Research("CHEAP").SetLevel(1);
    // The discount is a derived value of the farm, so the level set by hand counts only after this
    // refresh.
    farmSystem.RefreshFarm(Farm(0));
    Model().currentMoney = 100;
    ASSERT_TRUE(farmSystem.UpgradeResearch(Farm(0), r, 2));  // levels past the prices cost the last: 30 + 30
    // A quarter off 60 leaves a price of 45, so 55 of the 100 remain.
    EXPECT_DOUBLE_EQ(Model().currentMoney, 100 - 60 * 0.75);
}

TEST_F(FarmResearchTest, AManagerResearchBoughtFromLevelZeroRaisesTheExtractorPerBuiltKitchen) {
    // A bonus of 0 and a price of 0 keep money and multipliers out of the test, which leaves the
    // extractor as the one effect to observe.
    AddResearch(TestResearch("UNLOCK_MANAGER", eResearchType::FRUITS_MULT, 1, 0, 3, {0}));
    AddResearch(TestResearch("MANAGER_PHONE", eResearchType::FRUITS_MULT, 1, 0, 3, {0}));
    // Levels 0 and 1 are built kitchens and -1 is an empty slot, so the raise is 2 and not 3.
    SaveFarmModel farm = TestSaveFarm({0, 1, -1});
    farm.extractorLevel = 0;
    SaveFarmModel full = TestSaveFarm({0, 0, 0, 0});
    // Four built kitchens would take the extractor from 5 to 9, but it stops at 7.
    full.extractorLevel = 5;
    Start({farm, full});

    ASSERT_TRUE(farmSystem.UpgradeResearch(Farm(0), *Farm(0).GetResearch("UNLOCK_MANAGER"), 1));
    EXPECT_EQ(Farm(0).dynamicModel->extractorLevel, 2);
    EXPECT_EQ(world.extractorRefreshes, std::vector<int>{0});
    // This purchase starts from level 1, and the raise belongs to the step away from level 0.
    ASSERT_TRUE(farmSystem.UpgradeResearch(Farm(0), *Farm(0).GetResearch("UNLOCK_MANAGER"), 1));
    EXPECT_EQ(Farm(0).dynamicModel->extractorLevel, 2);  // bought a second time: no raise

    ASSERT_TRUE(farmSystem.UpgradeResearch(Farm(1), *Farm(1).GetResearch("MANAGER_PHONE"), 1));
    EXPECT_EQ(Farm(1).dynamicModel->extractorLevel, 7);  // up to the top level
}

TEST_F(FarmResearchTest, TheBoosterFactorAddsBoostersAndMultipliesTheVideoPowerUp) {
    // Value boosters are summed, as in 2 + 4 = 6 and 100 + 50 = 150, and the factor is 1 when none
    // of them runs. The video power-up then doubles the sum, so BOLT_2 with a video gives 4.
    // ULTRA_QEV and MANY_BIRD do not touch this factor.
    struct Case {
        std::vector<eBoosterId> running;
        bool video;
        float factor;
    } cases[] = {
        {{}, false, 1},
        {{eBoosterId::BOLT_2}, false, 2},
        {{eBoosterId::BOLT_2, eBoosterId::BOLT_4}, false, 6},
        {{}, true, 2},
        {{eBoosterId::BOLT_2}, true, 4},
        {{eBoosterId::ULTRA_QEV, eBoosterId::MANY_BIRD}, false, 1},
        {{eBoosterId::EVENT_100, eBoosterId::BOLT_50}, false, 150},
    };
    Start({TestSaveFarm()});
    const int t = clock.now;
    for (const auto& c : cases) {
        // The cases share one game, so boosters left from the case before would enter the next
        // sum.
        Model().boosterEndTimestamps->clear();
        SetBoosterEnd(eBoosterId::BOLT_4, t);  // ended: running only while before its end
        for (eBoosterId id : c.running) SetBoosterEnd(id, t + 1);
        // The video power-up follows the same rule as the boosters: an end equal to the current
        // time means it is over.
        Model().finishVideoPowerUpTimestamp = c.video ? t + 1 : t;
        EXPECT_FLOAT_EQ(farmSystem.GetTemporaryValueBonus(Model(), t), c.factor);
    }
}
