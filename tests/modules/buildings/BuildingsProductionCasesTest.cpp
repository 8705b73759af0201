// Production cases of the buildings suite: the three rate formulas, the
// production into a building's own store with its cap and time credit, the
// production capped by the player's stock, removal from the store and the
// capacity of pure storage buildings.
#include "BuildingsUnitTests.h"

namespace buildings {
namespace {

using corebase::BuildingsController;

// Checks what buildings yield over time, from the bare rate formulas up to whole sequences on a
// live engine. The formula cases feed rows of inputs to static functions; the others write a
// template, create an instance, bring it to the wanted state, move the engine's clock and compare
// amounts or capacities. A template row has to be written before the creation or upgrade that
// reads it, and clock and wallet before the production they should affect. Rates are per hour and
// times in seconds, so a rate of 10 gives 1 in 360 s. Helpers that return an instance use EXPECT,
// so their callers test HasFailure() before going on.
struct RateCase {
    double production;
    int last;
    int boostStart;
    int boostDuration;
    double boostFactor;
    int now;
    double expected;
};

TEST_F(BuildingsUnitTests, testBoostedProduction) {
    // The result is only the extra that the boost adds on top of the regular rate, for the overlap
    // of the span from `last` to `now` with the boost. From 1800 to 10000 with a boost over 0 to
    // 3600, the overlap is 1800 s, so 10 * (2 - 1) * 0.5 h = 5. Without an overlap, because the
    // boost starts after `now` or ended before `last`, it is 0.
    const RateCase cases[] = {{10, 0, 0, 3600, 2, 3600, 10},     {10, 0, 7200, 3600, 2, 3600, 0},
                              {10, 0, 0, 3600, 2, 3601, 10},     {10, 4000, 0, 3600, 2, 10000, 0},
                              {10, 0, 0, 3600, 2, 1800, 5},      {10, 1800, 0, 3600, 2, 2160, 1},
                              {10, 1800, 0, 3600, 2, 10000, 5}};
    for (const auto& c : cases)
        ASSERT_DOUBLE_EQ(c.expected, BuildingsController::CalculateBoostedProduction(
                                         c.production, c.last, c.boostStart, c.boostDuration, c.boostFactor, c.now))
            << "from " << c.last << " to " << c.now;
}

TEST_F(BuildingsUnitTests, testRegularProduction) {
    // Rate times elapsed hours, where only the difference of the two times counts: 0 to 3600 and
    // 3600 to 7200 both give 10. An empty span gives 0.
    ASSERT_DOUBLE_EQ(10, BuildingsController::CalculateRegularProduction(10, 0, 3600));
    ASSERT_DOUBLE_EQ(20, BuildingsController::CalculateRegularProduction(10, 0, 7200));
    ASSERT_DOUBLE_EQ(10, BuildingsController::CalculateRegularProduction(10, 3600, 7200));
    ASSERT_DOUBLE_EQ(0, BuildingsController::CalculateRegularProduction(10, 0, 0));
    ASSERT_DOUBLE_EQ(1, BuildingsController::CalculateRegularProduction(10, 0, 360));
}

TEST_F(BuildingsUnitTests, testTotalProduction) {
    // The total is the regular production of the whole span plus the boosted extra. With the boost
    // over 1800 to 3600, the span 0 to 7200 gives 20 + 5 = 25, while 3600 to 7200 starts at the
    // boost's end and gives the plain 10.
    const RateCase cases[] = {{10, 0, 1800, 1800, 2, 1800, 5},     {10, 0, 1800, 1800, 2, 3600, 15},
                              {10, 0, 1800, 1800, 2, 5400, 20},    {10, 0, 1800, 1800, 2, 7200, 25},
                              {10, 1800, 1800, 1800, 2, 3600, 10}, {10, 1800, 1800, 1800, 2, 7200, 20},
                              {10, 3600, 1800, 1800, 2, 7200, 10}};
    for (const auto& c : cases)
        ASSERT_DOUBLE_EQ(c.expected, BuildingsController::CalculateProduction(c.production, c.last, c.boostStart,
                                                                              c.boostDuration, c.boostFactor, c.now))
            << "from " << c.last << " to " << c.now;
}

// The TAVERN of the production cases: a produce-when-full gold building
// without boost; the wallet pays its creation and its instant finish exactly.
void PrepareTavern(BuildingsController& engine, corebase::ResourcesWarehouse& wallet, int perHour, int storage) {
    engine.UpdateTime(0);
    auto tavern = engine.GetTemplate("TAVERN");
    // The template is changed in place through the pointer, so this has to happen before the
    // creation that relies on it.
    tavern->max_per_main_building_level[0] = 99;
    tavern->resource_produced[0] = "gold";
    tavern->resource_production[0] = perHour;
    tavern->resource_storage[0] = storage;
    // Duration 0 and factor 1 leave no boosted extra, so the amounts the cases expect follow from
    // `perHour` alone.
    tavern->boost_duration = 0;
    tavern->boost_factor = 1;
    wallet.Set(tavern->build_resource_1[0], tavern->build_cost_1[0]);
    wallet.Set(tavern->build_resource_2[0], tavern->build_cost_2[0]);
    wallet.Set(wallet.GetPremiumId(), wallet.CalculateConversionToPremium("time", tavern->build_duration[0]));
}

// A creation finished at once for its price in gems; nothing is due at that
// very time, by either kind of production.
corebase::BuildingsController::Instance CreateAndFinishAtOnce(BuildingsController& engine, const std::string& id,
                                                              const std::string& templateId, bool combined) {
    // EXPECT is used because gtest's ASSERT macros return without a value and so can't stand in a
    // function that returns one; a failure is recorded here and the caller stops on it.
    EXPECT_TRUE(engine.Create(id, templateId));
    EXPECT_TRUE(engine.FinishBuildInstantly(id));
    auto building = engine.GetData(id);
    // The clock hasn't moved since the finish, so no time has been earned yet. The flag picks the
    // kind of production that the calling case goes on to use.
    EXPECT_EQ(0, combined ? engine.ProduceCombinedResources(id) : engine.ProduceResources(id));
    EXPECT_EQ(0, engine.CollectResources(id));
    EXPECT_EQ(0, building->storedResources);
    return building;
}

TEST_F(BuildingsUnitTests, testProduction) {
    PrepareTavern(*controller, *resources, 10, 20);
    const std::string id = "Test_Building_Data_01";
    auto building = CreateAndFinishAtOnce(*controller, id, "TAVERN", false);
    ASSERT_FALSE(HasFailure());
    // At each time: what the production adds (the store then holds it), and
    // whether it is collected. Four hours give 20, the storage, not 40; the
    // full collection drops the credit, so 360 s later only 1 is due.
    struct Step {
        int time;
        int produced;
        bool collect;
    };
    // The steps build on each other and need ascending times: the second yields 5 and not 10
    // because the first 1800 s were already produced and collected. Only the first element names
    // Step; the others take the type deduced from it.
    for (auto step : {Step{1800, 5, true}, {3600, 5, true}, {18000, 20, true}, {18360, 1, false}}) {
        controller->UpdateTime(step.time);
        ASSERT_EQ(step.produced, controller->ProduceResources(id)) << step.time;
        // The store equals this step's production only because the step before it emptied the
        // store.
        ASSERT_EQ(step.produced, building->storedResources);
        if (!step.collect) continue;
        ASSERT_EQ(step.produced, controller->CollectResources(id));
        ASSERT_EQ(0, building->storedResources);
    }
}

TEST_F(BuildingsUnitTests, testProductionPrecision) {
    PrepareTavern(*controller, *resources, 2, 10);
    const std::string id = "Test_Building_Data_01";
    ASSERT_TRUE(controller->Create(id, "TAVERN"));
    ASSERT_TRUE(controller->FinishBuildInstantly(id));
    // At 2 an hour, 2700 s are worth 1.5, of which only the whole 1 is produced.
    controller->UpdateTime(2700);
    ASSERT_EQ(1, controller->ProduceResources(id));
    // The half left over has to survive the first call: 900 s more are worth 0.5, and only
    // together with that remainder do they make the second whole unit. Dropping the fraction would
    // give 0 here.
    controller->UpdateTime(3600);
    ASSERT_EQ(1, controller->ProduceResources(id));
}

// A gold TAVERN whose level `row` is free, takes 60 s and is allowed once.
void PrepareProducer(corebase::BuildingStaticModel& tavern, int perHour, int storage, int row = 0) {
    // Only the given row is written, so an upgrade case calls this once more for its next row.
    // With both costs at 0, a case needn't fund the wallet before it creates the building.
    tavern.max_per_main_building_level[row] = 1;
    tavern.build_cost_1[row] = 0;
    tavern.build_cost_2[row] = 0;
    tavern.build_duration[row] = 60;
    tavern.resource_produced[row] = "gold";
    tavern.resource_production[row] = perHour;
    tavern.resource_storage[row] = storage;
}

// The producer TAVERN of the given rate and store, created under `id` and
// building towards level 0.
corebase::BuildingsController::Instance CreateProducer(corebase::BuildingsController& engine, int perHour,
                                                       int storage, const std::string& id) {
    auto tavern = engine.GetTemplate("TAVERN");
    EXPECT_FALSE(tavern == nullptr);
    // EXPECT doesn't leave the function, so the null check does; the caller then sees the failure
    // through HasFailure() and never uses the null instance.
    if (!tavern) return nullptr;
    PrepareProducer(*tavern, perHour, storage);
    EXPECT_TRUE(engine.Create(id, "TAVERN"));
    auto building = engine.GetData(id);
    EXPECT_FALSE(building == nullptr);
    if (!building) return nullptr;
    // Level -1 marks an instance whose first construction isn't finished; level 0 is reached only
    // by finishing it.
    EXPECT_EQ(-1, building->level);
    EXPECT_EQ(1, building->bIsBuilding);
    return building;
}

TEST_F(BuildingsUnitTests, testProduceWhileCreating) {
    const std::string id = "Test_Producer_01";
    auto building = CreateProducer(*controller, 60, 60, id);
    ASSERT_FALSE(HasFailure());

    controller->UpdateTime(30);
    ASSERT_EQ(0, controller->ProduceResources(id));

    // The price is asked for at time 30, after the clock was moved, so it is that of finishing row
    // 0 from this moment, and the wallet gets exactly that amount.
    resources->Set("gems", controller->CalculateFinishPremiumCost(id, 0));
    ASSERT_TRUE(controller->FinishBuildInstantly(id));
    ASSERT_EQ(0, building->level);
    ASSERT_EQ(0, building->bIsBuilding);

    ASSERT_EQ(0, controller->ProduceResources(id));
    ASSERT_EQ(0, building->storedResources);

    // Half an hour after the finish at 30, a rate of 60 gives 30, well below the store's 60.
    controller->UpdateTime(1830);
    ASSERT_EQ(30, controller->ProduceResources(id));
    ASSERT_EQ(30, building->storedResources);
}

TEST_F(BuildingsUnitTests, testProductionWithCorruptedBuilding) {
    const std::string id = "Test_Producer_01";
    auto building = CreateProducer(*controller, 60, 60, id);
    ASSERT_FALSE(HasFailure());

    // This makes a state that contradicts itself: not building, yet still at level -1. Production
    // has to yield 0 for it, although an hour at 60 would otherwise be worth 60.
    building->bIsBuilding = 0;
    controller->UpdateTime(3600);
    ASSERT_EQ(0, controller->ProduceResources(id));
}

TEST_F(BuildingsUnitTests, testRemoveResources) {
    resources->Set("gold", 0);
    const std::string id = "TEST_BUILDING";
    auto building = CreateProducer(*controller, 100, 100, id);
    ASSERT_FALSE(HasFailure());

    controller->UpdateTime(60);
    ASSERT_TRUE(controller->FinishBuild(id));
    ASSERT_EQ(0, building->level);
    ASSERT_EQ(0, building->storedResources);

    // The hour counts from the finish at 60, so 3660 gives 100, which is also exactly what the
    // store can hold.
    controller->UpdateTime(3660);
    ASSERT_EQ(100, controller->ProduceResources(id));
    ASSERT_EQ(100, building->storedResources);
    ASSERT_EQ(40, controller->RemoveResources(id, 40));
    ASSERT_EQ(60, building->storedResources);
    // A request beyond the content is cut to what is there: after 40 of 100 were taken, asking for
    // 100 returns the remaining 60 and the store stops at 0 instead of going negative.
    ASSERT_EQ(60, controller->RemoveResources(id, 100));
    ASSERT_EQ(0, building->storedResources);
}

TEST_F(BuildingsUnitTests, testCombinedProduction) {
    controller->UpdateTime(0);
    auto mine = controller->GetTemplate("LIFE_MINE");
    mine->max_per_main_building_level[0] = 99;
    mine->resource_produced[0] = "lives";
    mine->resource_production[0] = 2;
    mine->resource_storage[0] = 5;
    mine->boost_duration = 0;
    mine->boost_factor = 1;
    mine->build_duration[0] = 10;
    resources->Set("lives", 5);
    resources->Set(mine->build_resource_1[0], mine->build_cost_1[0]);
    resources->Set(mine->build_resource_2[0], mine->build_cost_2[0]);
    // The 10 has to match the build duration set above, since these gems pay for the instant
    // finish.
    resources->Set(resources->GetPremiumId(), resources->CalculateConversionToPremium("time", 10));
    const std::string id = "Test_Building_Data_01";

    auto building = CreateAndFinishAtOnce(*controller, id, "LIFE_MINE", true);
    ASSERT_FALSE(HasFailure());

    // The mine has earned 1 by now, but the player's 5 lives already fill the capacity of 5, so
    // nothing is produced.
    controller->UpdateTime(1800);
    ASSERT_EQ(0, controller->ProduceCombinedResources(id));
    ASSERT_EQ(0, building->storedResources);

    resources->Set("lives", 0);
    // The clock stands still; only the stock has changed. The blocked attempt didn't use up the
    // half hour, so 2 an hour now gives the 1 that was held back. No collection came between the
    // two attempts, unlike in testCombinedProductionWhenFull.
    controller->UpdateTime(1800);
    int produced = controller->ProduceCombinedResources(id);
    ASSERT_EQ(200, controller->lastOperation->errorCode);
    ASSERT_EQ(1, produced);
    ASSERT_EQ(1, building->storedResources);
    ASSERT_EQ(1, controller->CollectResources(id));
    ASSERT_EQ(0, building->storedResources);

    controller->UpdateTime(3600);
    produced = controller->ProduceCombinedResources(id);
    ASSERT_EQ(200, controller->lastOperation->errorCode);
    ASSERT_EQ(1, produced);
    ASSERT_EQ(1, building->storedResources);
    ASSERT_EQ(1, controller->CollectResources(id));
    ASSERT_EQ(0, building->storedResources);
    // Two collections of 1 each have raised the stock from 0 to 2, so collecting pays into the
    // player's wallet as well as emptying the store.
    ASSERT_EQ(2, resources->Get("lives"));

    // Four hours at 2 are worth 8, but with 2 lives in stock only 5 - 2 = 3 still fit.
    controller->UpdateTime(18000);
    ASSERT_EQ(3, controller->ProduceCombinedResources(id));
    ASSERT_EQ(3, building->storedResources);
    ASSERT_EQ(3, controller->CollectResources(id));
    ASSERT_EQ(0, building->storedResources);
}

// The VORNS_ENERGY of the combined cases: free, built at once, 30 lives an
// hour into a capacity of 60 shared with the player's stock.
void PrepareEnergy(corebase::BuildingStaticModel& energy) {
    // A duration of 0 completes the construction within Create itself, so the callers need no
    // finishing step and no gems.
    energy.build_duration[0] = 0;
    energy.build_resource_1[0] = "none";
    energy.build_cost_1[0] = 0;
    energy.build_resource_2[0] = "none";
    energy.build_cost_2[0] = 0;
    energy.resource_production[0] = 30;
    energy.resource_storage[0] = 60;
    energy.resource_produced[0] = "lives";
}

// Both energy cases: the well created at time 0 with the given stock of
// lives, then a combined production and a collection at time 0 and at an hour.
corebase::BuildingsController::Instance CreateWellAndProduceAnHour(corebase::BuildingsController& engine,
                                                                   corebase::ResourcesWarehouse& wallet, int lives,
                                                                   int produced) {
    PrepareEnergy(*engine.GetTemplate("VORNS_ENERGY"));
    wallet.Set("lives", lives);
    const std::string id = "Test_Building_Data_01";
    EXPECT_TRUE(engine.Create(id, "VORNS_ENERGY"));
    auto building = engine.GetData(id);
    EXPECT_EQ(0, engine.ProduceCombinedResources(id));
    EXPECT_EQ(0, engine.CollectResources(id));
    EXPECT_EQ(0, building->storedResources);

    // An hour is worth 30: it fits whole when the stock was 0, and not at all when the stock
    // already was 60.
    engine.UpdateTime(3600);
    EXPECT_EQ(produced, engine.ProduceCombinedResources(id));
    int collected = engine.CollectResources(id);
    EXPECT_EQ(produced, collected);
    EXPECT_EQ(0, building->storedResources);
    // The collection has already paid the wallet once, so this second payment takes a stock of 0
    // to 60 after a yield of 30, which is the full capacity. After a yield of 0 it changes
    // nothing.
    wallet.Store("lives", collected);
    return building;
}

// Nothing more comes out of the well: produced 0, collected 0, store empty.
void ExpectNothing(corebase::BuildingsController& engine, const corebase::BuildingDynamicModel& building) {
    // ASSERT leaves only this helper. A caller that must stop as well wraps the call in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(0, engine.ProduceCombinedResources(building.id));
    ASSERT_EQ(0, engine.CollectResources(building.id));
    ASSERT_EQ(0, building.storedResources);
}

TEST_F(BuildingsUnitTests, testCombinedProductionFail) {
    auto building = CreateWellAndProduceAnHour(*controller, *resources, 0, 30);
    ASSERT_FALSE(HasFailure());
    ASSERT_NO_FATAL_FAILURE(ExpectNothing(*controller, *building));
    resources->Store("lives", 0);
    // 180 s at 30 an hour are worth 1.5, so a whole life would be due; the stock of 60 is what
    // keeps the result at 0.
    controller->UpdateTime(3780);
    ExpectNothing(*controller, *building);
}

TEST_F(BuildingsUnitTests, testCombinedProductionWhenFull) {
    auto building = CreateWellAndProduceAnHour(*controller, *resources, 60, 0);
    ASSERT_FALSE(HasFailure());
    // This makes room for 3, yet the full hour isn't paid out afterwards: a collection followed
    // the blocked production, and no time has passed since.
    resources->Spend("lives", 3);
    ExpectNothing(*controller, *building);
}

TEST_F(BuildingsUnitTests, testCapacity) {
    const std::string id = "Test_Producer_01";
    auto building = CreateProducer(*controller, 0, 60, id);
    ASSERT_FALSE(HasFailure());
    auto tavern = controller->GetTemplate("TAVERN");
    // A building under its first construction adds no capacity, and neither do the two buildings
    // from the set-up add any for gold.
    ASSERT_EQ(0, controller->CalculateMaxCapacity("gold"));

    // The instance's level, whether it builds, and the gold capacity then.
    auto expect = [&](int level, int isBuilding, int capacity) {
        ASSERT_EQ(level, building->level);
        ASSERT_EQ(isBuilding, building->bIsBuilding);
        ASSERT_EQ(capacity, controller->CalculateMaxCapacity("gold"));
    };

    controller->UpdateTime(60);
    ASSERT_TRUE(controller->FinishBuild(id));
    ASSERT_NO_FATAL_FAILURE(expect(0, 0, 60));

    // Row 1 is written while the instance stands at level 0, before the upgrade that reads its 60
    // s and its storage of 120.
    PrepareProducer(*tavern, 0, 120, 1);
    ASSERT_TRUE(controller->Build(id, 1));
    ASSERT_NO_FATAL_FAILURE(expect(0, 1, 60)) << "the capacity of the level reached so far";

    controller->UpdateTime(120);
    ASSERT_TRUE(controller->FinishBuild(id));
    // The new level's capacity replaces the old one: 120, not 60 + 120.
    ASSERT_NO_FATAL_FAILURE(expect(1, 0, 120));
}

}  // namespace
}  // namespace buildings
