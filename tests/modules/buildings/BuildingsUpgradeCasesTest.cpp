// Upgrade, level, completion and clear cases of the buildings suite: the
// target row's costs and time, upgrades without time, a build asked for while
// one runs, the main building's own upgrades, levels past the last row, the
// completion test and the clearing of the whole engine.
#include "BuildingsUnitTests.h"

namespace buildings {
namespace {

using buildingtests::PriceTavern;
using buildingtests::SetRow;

// Follows single buildings through creation, upgrade and completion, and checks level, building
// flag and wallet after the steps. Create and Build take the price of the target row when they
// start; a row without time is complete within that same call, while a timed one keeps the old
// level until FinishBuild after the due time, or FinishBuildInstantly, raises it. The cases
// therefore price the template and fill the wallet first, then move the clock by hand between
// start and finish. Level n is built from row n, and an instance not yet finished for the first
// time is at level -1.
TEST_F(BuildingsUnitTests, testBuildingUpgradeLevel) {
    // The wallet holds exactly the price of both rows, 2 * 100 wood and 2 * 10 gold, so a charge
    // taken twice or at the wrong moment shows up in the balances below.
    PriceTavern(*controller, *resources, {{"wood", 100, "gold", 10, 60, 1}, {"wood", 100, "gold", 10, 60, 1}}, 200,
                20);
    ASSERT_TRUE(controller->Create("TEST_TAVERN", "TAVERN"));
    auto building = controller->GetData("TEST_TAVERN");
    ASSERT_EQ(100, resources->Get("wood"));
    ASSERT_EQ(10, resources->Get("gold"));
    ASSERT_EQ(-1, building->level);
    ASSERT_TRUE(building->bIsBuilding == 1);

    controller->UpdateTime(60);
    ASSERT_TRUE(controller->FinishBuild("TEST_TAVERN"));
    // Finishing costs nothing more: the balances are those left by the creation.
    ASSERT_EQ(100, resources->Get("wood"));
    ASSERT_EQ(10, resources->Get("gold"));
    ASSERT_EQ(0, building->level);
    ASSERT_FALSE(building->bIsBuilding == 1);

    // The upgrade is paid at its start, which empties the wallet, but the level stays 0 until the
    // finish at 60 + 60 = 120.
    ASSERT_TRUE(controller->Build("TEST_TAVERN", 1));
    ASSERT_EQ(0, resources->Get("wood"));
    ASSERT_EQ(0, resources->Get("gold"));
    ASSERT_EQ(0, building->level);
    ASSERT_TRUE(building->bIsBuilding == 1);

    controller->UpdateTime(120);
    ASSERT_TRUE(controller->FinishBuild("TEST_TAVERN"));
    ASSERT_EQ(0, resources->Get("wood"));
    ASSERT_EQ(0, resources->Get("gold"));
    ASSERT_EQ(1, building->level);
    ASSERT_FALSE(building->bIsBuilding == 1);
}

TEST_F(BuildingsUnitTests, testUpgradeBuilding) {
    PriceTavern(*controller, *resources, {{"wood", 100, "gold", 10, 0, 1}, {"wood", 200, "gold", 20, 10, 2}}, 1000,
                100);
    ASSERT_TRUE(controller->Create("building_01", "TAVERN"));
    auto building = controller->GetData("building_01");
    // Row 0 takes no time, so the building is at level 0 straight after Create, without a call to
    // FinishBuild.
    ASSERT_EQ(0, building->bIsBuilding);
    ASSERT_EQ(0, building->level);

    ASSERT_TRUE(controller->Build("building_01", 1));
    ASSERT_EQ(1, building->bIsBuilding);
    ASSERT_EQ(0, building->level);

    // The upgrade began at time 0 and takes the 10 s of row 1, so this is the earliest time at
    // which it is due.
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild("building_01"));
    ASSERT_EQ(0, building->bIsBuilding);
    ASSERT_EQ(1, building->level);

    // Row 2 as loaded costs more than the 700 wood and 70 gold left.
    ASSERT_FALSE(controller->Build("building_01", 2));
}

TEST_F(BuildingsUnitTests, testUpgradeBuildingStillBuilding) {
    PriceTavern(*controller, *resources,
                {{"wood", 100, "gold", 10, 0, 1}, {"wood", 200, "gold", 20, 0, 2}, {"wood", 200, "gold", 20, 10, 2}},
                1000, 100);
    ASSERT_TRUE(controller->Create("building_01", "TAVERN"));
    // Row 1 takes no time, so level 1 is reached within this call and the next Build may follow at
    // the same clock time.
    ASSERT_TRUE(controller->Build("building_01", 1));
    ASSERT_TRUE(controller->Build("building_01", 2));
    // Row 2 is still running. After the three payments 500 wood and 50 gold are left, enough for
    // another 200 and 20, so the refusal comes from the running construction and not from the
    // price.
    ASSERT_FALSE(controller->Build("building_01", 2));
}

TEST_F(BuildingsUnitTests, testUpgrade) {
    controller->UpdateTime(0);
    auto tavern = controller->GetTemplate("TAVERN");
    SetRow(*tavern, 0, {"wood", 100, "none", 0, 0, 1});
    // These fields are set one by one because SetRow would also overwrite the row's instance
    // limit, which here stays as loaded.
    tavern->build_resource_1[1] = "wood";
    tavern->build_cost_1[1] = 100;
    tavern->build_resource_2[1] = "none";
    tavern->build_cost_2[1] = 0;
    tavern->build_duration[1] = 10;
    resources->Set("wood", 9999);

    ASSERT_TRUE(controller->Create("Test_Building_Data_04", "TAVERN"));
    ASSERT_TRUE(controller->Build("Test_Building_Data_04", 1));
    controller->UpdateTime(20);
    // Ten seconds of building were over at time 10, so at 20 the test for completion holds. It
    // only reports this; the level rises through the finishing call that follows, which also
    // accepts a construction whose time is already over.
    ASSERT_TRUE(controller->CheckBuildCompletion("Test_Building_Data_04"));
    ASSERT_TRUE(controller->FinishBuildInstantly("Test_Building_Data_04"));
    auto building = controller->GetData("Test_Building_Data_04");
    ASSERT_EQ(1, building->level);
    ASSERT_FALSE(building->bIsBuilding == 1);
}

// A creation without time, then the upgrade to row 1 of the given time:
// 100 wood and 10 gold each, from 250 and 25.
corebase::BuildingsController::Instance CreateThenUpgrade(corebase::BuildingsController& engine,
                                                          corebase::ResourcesWarehouse& wallet, int upgradeSeconds) {
    // The balances go from 250 and 25 to 150 and 15 after the creation, then to 50 and 5 after the
    // upgrade. The wallet passed in has to be the one the engine pays from, or these checks would
    // see no charge.
    PriceTavern(engine, wallet, {{"wood", 100, "gold", 10, 0, 1}, {"wood", 100, "gold", 10, upgradeSeconds, 1}}, 250,
                25);
    EXPECT_TRUE(engine.Create("building_01", "TAVERN"));
    auto building = engine.GetData("building_01");
    EXPECT_EQ(0, building->bIsBuilding);
    EXPECT_EQ(150, wallet.Get("wood"));
    EXPECT_EQ(15, wallet.Get("gold"));

    EXPECT_TRUE(engine.Build("building_01", 1));
    // With no upgrade time the flag is already back at 0 when Build returns; otherwise it stays 1
    // until the caller finishes the upgrade.
    EXPECT_EQ(upgradeSeconds > 0 ? 1 : 0, building->bIsBuilding);
    EXPECT_EQ(50, wallet.Get("wood"));
    EXPECT_EQ(5, wallet.Get("gold"));
    return building;
}

// The checks inside the helper are the whole case: both steps complete at once and are still
// charged in full.
TEST_F(BuildingsUnitTests, testBuildWithNoTime) { CreateThenUpgrade(*controller, *resources, 0); }

TEST_F(BuildingsUnitTests, testBuildWithMixedTime) {
    auto building = CreateThenUpgrade(*controller, *resources, 10);
    ASSERT_FALSE(HasFailure());
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild("building_01"));
    ASSERT_EQ(0, building->bIsBuilding);
    // The same amounts as after the start of the upgrade: its end takes no second payment.
    ASSERT_EQ(50, resources->Get("wood"));
    ASSERT_EQ(5, resources->Get("gold"));
}

TEST_F(BuildingsUnitTests, testSimpleBuild) {
    resources->Set("wood", 1000);
    auto main = controller->GetTemplate("MAIN_BUILDING");
    const int durations[] = {10, 20, 30, 40, 50, 60};
    // Row 0 plays no part in the times below, since the set-up has already brought the main
    // building to level 0; the first upgrade uses row 1 with its 20 s.
    for (int row = 0; row < 6; ++row) {
        main->build_cost_1[row] = 0;
        main->build_duration[row] = durations[row];
    }
    // Each level starts when the previous one finishes: 20, 50, 90, 140, 200.
    const int finishes[] = {20, 50, 90, 140, 200};
    controller->UpdateTime(0);
    ASSERT_TRUE(controller->Build("MAIN_BUILDING", 1));
    // `level` is the one to start next, so each round first finishes level - 1. In round 3 the
    // clock goes to finishes[1] = 50, where level 2, started at 20 with 30 s, is due. Round 6 only
    // finishes level 5, at 200.
    for (int level = 2; level <= 6; ++level) {
        controller->UpdateTime(finishes[level - 2]);
        ASSERT_TRUE(controller->FinishBuild("MAIN_BUILDING"));
        if (level <= 5) {
            ASSERT_TRUE(controller->Build("MAIN_BUILDING", level));
        }
    }
    ASSERT_TRUE(controller->Create("ID1", "SIMPLE_BUILDING"));
}

// Three instant levels of sixty seconds each, priced in gems.
void PrepareFreeLevels(corebase::BuildingStaticModel& tavern) {
    // The resources cost nothing but the 60 s remain, so skipping them still takes gems. A
    // production of 0 keeps the stores empty whatever the clock does.
    for (int row = 0; row < 3; ++row) {
        tavern.max_per_main_building_level[row] = 1;
        tavern.build_cost_1[row] = 0;
        tavern.build_cost_2[row] = 0;
        tavern.build_duration[row] = 60;
        tavern.resource_produced[row] = "gold";
        tavern.resource_production[row] = 0;
        tavern.resource_storage[row] = 60;
    }
}

// Both max-level cases start alike: the free three-level TAVERN created at
// time 0 and finished at once for 100 gems.
corebase::BuildingsController::Instance CreateAndFinishFree(corebase::BuildingsController& engine,
                                                            corebase::ResourcesWarehouse& wallet) {
    auto tavern = engine.GetTemplate("TAVERN");
    EXPECT_FALSE(tavern == nullptr);
    if (!tavern) return nullptr;
    PrepareFreeLevels(*tavern);
    // These gems are set once and have to last for the whole case: the first finish here and the
    // two further levels that the callers complete at once.
    wallet.Set("gems", 100);
    engine.UpdateTime(0);
    EXPECT_TRUE(engine.Create("TEST_BUILDING", "TAVERN"));
    auto building = engine.GetData("TEST_BUILDING");
    EXPECT_EQ(-1, building->level);
    EXPECT_TRUE(engine.FinishBuildInstantly("TEST_BUILDING"));
    EXPECT_EQ(0, building->level);
    return building;
}

TEST_F(BuildingsUnitTests, testMaxUpgradeWithBuild) {
    auto building = CreateAndFinishFree(*controller, *resources);
    ASSERT_FALSE(HasFailure());
    // BuildInstantly starts and completes the upgrade in one call, so the level rises without a
    // separate finish.
    ASSERT_TRUE(controller->BuildInstantly("TEST_BUILDING", 1));
    ASSERT_EQ(1, building->level);
    ASSERT_TRUE(controller->BuildInstantly("TEST_BUILDING", 2));
    ASSERT_EQ(2, building->level);
    // Rows 0 to 2 exist, so level 3 has no row to be built from. The refusal reports 207 and
    // leaves the level at 2.
    ASSERT_FALSE(controller->BuildInstantly("TEST_BUILDING", 3));
    ASSERT_EQ(207, controller->lastOperation->errorCode);
    ASSERT_EQ(2, building->level);
}

TEST_F(BuildingsUnitTests, testMaxUpgradeWithFinish) {
    auto building = CreateAndFinishFree(*controller, *resources);
    ASSERT_FALSE(HasFailure());
    for (int level = 1; level <= 2; ++level) {
        ASSERT_TRUE(controller->Build("TEST_BUILDING", level));
        // Between the start and the instant finish the old level still counts, for example 0 while
        // level 1 is being built.
        ASSERT_EQ(level - 1, building->level);
        ASSERT_TRUE(controller->FinishBuildInstantly("TEST_BUILDING"));
        ASSERT_EQ(level, building->level);
    }
    // Build refuses with the same 207 as BuildInstantly, so the limit applies when an upgrade is
    // started and not first when it is finished.
    ASSERT_FALSE(controller->Build("TEST_BUILDING", 3));
    ASSERT_EQ(207, controller->lastOperation->errorCode);
    ASSERT_EQ(2, building->level);
}

TEST_F(BuildingsUnitTests, testCheckFinished) {
    controller->UpdateTime(0);
    auto tavern = controller->GetTemplate("TAVERN");
    tavern->max_per_main_building_level[0] = 99;
    tavern->build_duration[0] = 2;
    resources->Set(tavern->build_resource_1[0], tavern->build_cost_1[0]);
    resources->Set(tavern->build_resource_2[0], tavern->build_cost_2[0]);

    ASSERT_TRUE(controller->Create("Test_Building_Data_02", "TAVERN"));
    controller->UpdateTime(5);
    bool complete = controller->CheckBuildCompletion("Test_Building_Data_02");
    ASSERT_TRUE(complete);
    if (complete) controller->FinishBuildInstantly("Test_Building_Data_02");
    auto building = controller->GetData("Test_Building_Data_02");
    ASSERT_EQ(0, building->level);
    ASSERT_FALSE(building->bIsBuilding == 1);
    ASSERT_EQ(0, building->storedResources);
    // Production counts from the moment of finishing, 5, and not from the end of the building time
    // at 2, so the 3 s in between earn nothing.
    ASSERT_EQ(5, building->lastProductionTime);
}

TEST_F(BuildingsUnitTests, testCheckUnfinished) {
    controller->UpdateTime(0);
    auto tavern = controller->GetTemplate("TAVERN");
    SetRow(*tavern, 0, {"wood", 100, "none", 0, 10, 1});
    resources->Set("wood", 200);

    ASSERT_TRUE(controller->Create("Test_Building_Data_03", "TAVERN"));
    controller->UpdateTime(5);
    // Half of the 10 s have passed. Asking doesn't change the instance: it stays at level -1,
    // still building and with an empty store.
    ASSERT_FALSE(controller->CheckBuildCompletion("Test_Building_Data_03"));
    auto building = controller->GetData("Test_Building_Data_03");
    ASSERT_EQ(-1, building->level);
    ASSERT_TRUE(building->bIsBuilding == 1);
    ASSERT_EQ(0, building->storedResources);
}

TEST_F(BuildingsUnitTests, testClear) {
    auto tavern = controller->GetTemplate("TAVERN");
    ASSERT_FALSE(tavern == nullptr);
    PrepareFreeLevels(*tavern);
    resources->Set("gems", 100);

    controller->UpdateTime(0);
    ASSERT_TRUE(controller->Create("TEST_BUILDING", "TAVERN"));
    // The instance is left under construction on purpose, so that Clear meets a running build as
    // well as loaded templates.
    ASSERT_EQ(-1, controller->GetData("TEST_BUILDING")->level);
    controller->Clear();
    // Both lookups answer with null afterwards, for the template as for the instance. Other cases
    // aren't affected, because the set-up makes a new engine for each one.
    ASSERT_EQ(nullptr, controller->GetTemplate("TAVERN"));
    ASSERT_EQ(nullptr, controller->GetData("TEST_BUILDING"));
}

}  // namespace
}  // namespace buildings
