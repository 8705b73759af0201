// Identity and creation cases of the buildings suite: the instance id rule,
// a reused id, the payment of the creation costs, creations with and without
// build time, a fresh instance, and the limit per main-building level.
#include "BuildingsUnitTests.h"

namespace buildings {
namespace {

using buildingtests::PriceTavern;
using buildingtests::SetRow;

// Two cases of the suite ask the same: a creation without build time
// finishes within the call and pays both costs.
void CreateWithNoTime(corebase::BuildingsController& engine, corebase::ResourcesWarehouse& wallet) {
    PriceTavern(engine, wallet, {{"wood", 100, "gold", 10, 0, 1}}, 150, 15);
    bool created = engine.Create("building_01", "TAVERN");
    auto building = engine.GetData("building_01");
    ASSERT_TRUE(created);
    ASSERT_EQ(0, building->bIsBuilding);
    ASSERT_EQ(50, wallet.Get("wood"));
    ASSERT_EQ(5, wallet.Get("gold"));
}

TEST_F(BuildingsUnitTests, testCreateBuildingInvalidId) {
    PriceTavern(*controller, *resources, {{"wood", 100, "gold", 10, 0, 1}}, 150, 15);
    bool created = controller->Create("01", "TAVERN");
    controller->GetData("01");
    ASSERT_FALSE(created);
    ASSERT_EQ(150, resources->Get("wood"));
    ASSERT_EQ(15, resources->Get("gold"));
}

TEST_F(BuildingsUnitTests, testCreateBuildingUsedId) {
    PriceTavern(*controller, *resources, {{"wood", 100, "gold", 10, 0, 1}}, 250, 25);
    ASSERT_TRUE(controller->Create("building_01", "TAVERN"));
    ASSERT_EQ(150, resources->Get("wood"));
    ASSERT_EQ(15, resources->Get("gold"));
    ASSERT_FALSE(controller->Create("building_01", "TAVERN"));
    ASSERT_EQ(150, resources->Get("wood"));
    ASSERT_EQ(15, resources->Get("gold"));
}

TEST_F(BuildingsUnitTests, testCreateBuildingWithNoTime) { CreateWithNoTime(*controller, *resources); }

TEST_F(BuildingsUnitTests, testCreateBuildingWithTime) {
    PriceTavern(*controller, *resources, {{"wood", 100, "gold", 10, 60, 1}}, 150, 15);
    auto remaining = [&] { return controller->CalculateBuildRemainingTime("building_01", 0); };

    bool created = controller->Create("building_01", "TAVERN");
    auto building = controller->GetData("building_01");
    ASSERT_TRUE(created);
    ASSERT_TRUE(building->bIsBuilding == 1);
    ASSERT_EQ(50, resources->Get("wood"));
    ASSERT_EQ(5, resources->Get("gold"));
    ASSERT_EQ(60, remaining());

    // At each time: whether the finish is taken, whether it still builds and
    // the time left. It finishes at 60 s exactly, and only once.
    struct Step {
        int time;
        bool finishes;
        bool building;
        int remaining;
    };
    for (auto step : {Step{0, false, true, 60}, {30, false, true, 30}, {60, true, false, 0}, {90, false, false, 0}}) {
        controller->UpdateTime(step.time);
        ASSERT_EQ(step.finishes, controller->FinishBuild("building_01")) << step.time;
        ASSERT_EQ(step.building, building->bIsBuilding == 1) << step.time;
        ASSERT_EQ(step.remaining, remaining()) << step.time;
    }
}

TEST_F(BuildingsUnitTests, testCreateVarious) {
    PriceTavern(*controller, *resources, {{"wood", 100, "gold", 10, 10, 2}}, 300, 30);
    ASSERT_TRUE(controller->Create("building_01", "TAVERN"));
    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild("building_01"));
    ASSERT_TRUE(controller->Create("building_02", "TAVERN"));
    controller->UpdateTime(20);
    ASSERT_TRUE(controller->FinishBuild("building_02"));
    ASSERT_FALSE(controller->Create("building_03", "TAVERN"));
}

TEST_F(BuildingsUnitTests, testCreation) {
    controller->UpdateTime(0);
    auto tavern = controller->GetTemplate("TAVERN");
    SetRow(*tavern, 0, {"wood", 100, "gold", 50, 10, 1});
    resources->Set(tavern->build_resource_1[0], 500);
    resources->Set(tavern->build_resource_2[0], 100);
    ASSERT_EQ(500, resources->Get("wood"));
    ASSERT_EQ(100, resources->Get("gold"));

    ASSERT_TRUE(controller->Create("Test_Building_Data_01", tavern->id));
    ASSERT_EQ(400, resources->Get("wood"));

    auto building = controller->GetData("Test_Building_Data_01");
    ASSERT_EQ(-1, building->level);
    ASSERT_TRUE(building->bIsBuilding == 1);
    ASSERT_EQ(0, building->storedResources);

    controller->UpdateTime(10);
    ASSERT_TRUE(controller->FinishBuild("Test_Building_Data_01"));
    ASSERT_EQ(0, building->level);
}

TEST_F(BuildingsUnitTests, testCreationWithNoTime) { CreateWithNoTime(*controller, *resources); }

}  // namespace
}  // namespace buildings
