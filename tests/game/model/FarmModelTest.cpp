/*
 * Checks the sums a farm does over its saved record and its static tables. Each test builds a
 * fresh farm from lists of slot levels, sets the multipliers it needs and reads the derived
 * amounts, so most expectations depend on the tables that TestFarm supplies.
 */
#include "game/model/FarmModel.h"

#include <gtest/gtest.h>

#include "GameHarness.h"

using namespace gametest;

namespace {

// Each list entry is a slot holding its level, and -1 marks an empty slot.
FarmModel MakeFarm(std::vector<int> crops, std::vector<int> vehicles, int level = 0) {
    auto record = std::make_shared<FarmDynamicModel>();
    record->cropLevels = crops;
    record->vehicleLevels = vehicles;
    record->level = level;
    return FarmModel(record, TestFarm("tomato", 0));
}

}  // namespace

TEST(FarmModelTest, LevelTablesTakeTheirLastEntryPastTheEndAndAnEmptyTableReadsZero) {
    FarmModel farm = MakeFarm({0}, {0});
    EXPECT_DOUBLE_EQ(farm.GetMaxPlants(1), 100);
    // Index 9 lies past the table's end and reads the same last entry as index 1.
    EXPECT_DOUBLE_EQ(farm.GetMaxPlants(9), 100);
    EXPECT_DOUBLE_EQ(farm.GetVehicleMaxFruits(0), 60);
    EXPECT_DOUBLE_EQ(farm.GetTruckMaxBoxes(5), 20);
    EXPECT_FLOAT_EQ(farm.GetFruitValueMultiplier(3), 8);
    EXPECT_FLOAT_EQ(farm.GetFruitValueMultiplier(-1), 1);
    farm.staticModel->crop_max_plants.clear();
    EXPECT_DOUBLE_EQ(farm.GetMaxPlants(0), 0);
}

TEST(FarmModelTest, SlotLevelsAndCounts) {
    FarmModel farm = MakeFarm({0, 1, 1, -1}, {0, -1, 2});
    EXPECT_EQ(farm.GetCropLevel(1), 1);
    EXPECT_EQ(farm.GetCropLevel(4), -1);  // the list's length
    EXPECT_EQ(farm.GetVehicleLevel(-1), -1);
    EXPECT_EQ(farm.GetTruckLevel(0), -1);
    EXPECT_EQ(farm.GetNumCropsAtLevel(1), 2);
    EXPECT_EQ(farm.GetNumVehiclesAtLevel(-1), 1);
    // The slot at -1 is not counted, so three slots hold two vehicles.
    EXPECT_EQ(farm.GetNumVehicles(), 2);
    farm.maxVehiclesIncrease = 2;
    EXPECT_EQ(farm.GetMaxVehicles(), 5);
}

TEST(FarmModelTest, TheBoxLookChangesEveryThreeFruitLevels) {
    // Whole division by three: level 5 still gives box 1, and level 6 gives box 2.
    for (auto [level, box] : {std::pair{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}})
        EXPECT_EQ(MakeFarm({0}, {0}, level).GetCurrentBoxIndex(), box) << level;
}

TEST(FarmModelTest, ProductionHelpersCountWholePlants) {
    FarmModel farm = MakeFarm({0}, {0});
    // The fraction is dropped before multiplying: 10 plants times 3 give 30 fruits, not 32.7.
    farm.SetPlants(10.9);
    farm.fruitsMultiplier = 0.5f;
    farm.plantsIncreasePerMin = 30;
    farm.plantsIncreasePerMinMultiplier = 1;
    farm.resistance = 5;
    farm.maxResistance = 10;
    farm.truckCapacity = 4;
    EXPECT_FLOAT_EQ(farm.GetTotalFruitsMultiplier(), 3);
    EXPECT_DOUBLE_EQ(farm.GetFruitsProduced(), 30);
    EXPECT_DOUBLE_EQ(farm.GetPlantsIncreasePerMin(), 60);
    EXPECT_DOUBLE_EQ(farm.GetPlantsIncreasePerSec(), 1);
    EXPECT_FLOAT_EQ(farm.GetResistancePercentage(), 0.5f);
    // Ten fruits fill a box, so 25 fruits make 2.5 boxes and a truck of 4 boxes carries 40.
    EXPECT_DOUBLE_EQ(farm.ToBoxesAmount(25), 2.5);
    EXPECT_DOUBLE_EQ(farm.truckFruitCapacity(), 40);
}

TEST(FarmModelTest, TheFirstResearchOfATemplateIsFound) {
    FarmModel farm = MakeFarm({0}, {0});
    // Both records share the template R; level 1 was added first and is the one found.
    for (int level : {1, 2}) {
        auto record = std::make_shared<ResearchDynamicModel>();
        record->level = level;
        farm.researches.emplace_back(record, TestResearch("R", eResearchType::FRUITS_MULT, 1, 0.1));
    }
    ASSERT_TRUE(farm.GetResearch("R"));
    EXPECT_EQ(farm.GetResearch("R")->level(), 1);
    EXPECT_EQ(farm.GetResearch("S"), nullptr);
}
