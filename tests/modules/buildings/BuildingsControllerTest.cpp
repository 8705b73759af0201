// The buildings rules engine beyond the suite's cases: what a cancel refunds,
// destroying, the checks of templates, rows past the last level, the error
// records and their messages, workers and boosts.
#include <gmock/gmock.h>

#include <functional>

#include "BuildingsUnitTests.h"
#include "platform/core/Log.h"

namespace corebase {
namespace {

using buildingtests::Row;
using buildingtests::SetRow;

// Works on the engine directly, with no server call in between. An operation leaves its outcome in
// lastOperation, and the tests read the code, message, amounts and experience from there.
class BuildingsControllerTest : public buildings::UnitTests {
protected:
    // A TAVERN of 60 s per level for 100 wood and 10 gold, up to five of them.
    std::shared_ptr<BuildingStaticModel> Tavern() {
        // This is the engine's own template and not a copy, so the rows written here count at
        // once, and so do later edits through the returned pointer. Three rows make level 2 the
        // last one.
        auto tavern = controller->GetTemplate("TAVERN");
        for (int row = 0; row < 3; ++row) SetRow(*tavern, row, {"wood", 100, "gold", 10, 60, 5});
        return tavern;
    }
    // Follows the pointer at each use. An operation that writes a record puts a new one in place,
    // so a reference kept from before would not show the latest result.
    const BuildingOperationRecord& Last() const { return *controller->lastOperation; }
};

// ---- the harness ------------------------------------------------------------

TEST_F(BuildingsControllerTest, SetUpStartsEveryCaseFromTheFilesAsLoaded) {
    // The starting point the other tests count on: a finished main building at level 0, its costs
    // already spent, 400 gold left and the builders' guild standing.
    auto main = controller->GetData("MAIN_BUILDING");
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(0, main->level);
    EXPECT_EQ(0, main->bIsBuilding);
    EXPECT_EQ(1, controller->QuantityOf("MAIN_BUILDING"));
    // The main building's row-0 costs were put in exactly and spent.
    EXPECT_EQ(0, resources->Get("wood"));
    EXPECT_EQ(0, resources->Get("none"));
    EXPECT_EQ(400, resources->Get("gold"));
    EXPECT_NE(nullptr, controller->GetData("BUILDERS_GUILD"));

    controller->GetTemplate("TAVERN")->build_cost_1[0] = 12345;
    resources->Set("wood", 777);
    // Called by hand a second time. The changed price and the 777 wood must be gone, or edits made
    // in one test could leak into another; the template is fetched anew because the loading may
    // have replaced it.
    SetUp();
    EXPECT_EQ(100, controller->GetTemplate("TAVERN")->build_cost_1[0]);
    EXPECT_EQ(0, resources->Get("wood"));
}

// ---- cancel ------------------------------------------------------------------

TEST_F(BuildingsControllerTest, CancelOfAFreeConstructionRefundsNothing) {
    // The last argument of Create and Build turns charging off. What was not paid must not come
    // back, or a free construction could be cancelled for profit: wood stays at 500 and gold at
    // 50, and the record lists no resources.
    Tavern();
    resources->Set("wood", 500);
    resources->Set("gold", 50);
    ASSERT_TRUE(controller->Create("free_creation", "TAVERN", false));
    ASSERT_TRUE(controller->CancelBuild("free_creation"));
    EXPECT_EQ(nullptr, controller->GetData("free_creation"));
    EXPECT_EQ(500, resources->Get("wood"));
    EXPECT_EQ(50, resources->Get("gold"));
    EXPECT_TRUE(Last().resources.empty());
    EXPECT_EQ(0, controller->QuantityOf("TAVERN"));

    // The same for an upgrade. The gems pay for the instant creation, so the wood and gold are
    // still untouched when the free upgrade is cancelled; the tavern then stays at level 0.
    resources->Set("gems", 100);
    ASSERT_TRUE(controller->CreateInstantly("tavern", "TAVERN"));
    ASSERT_TRUE(controller->Build("tavern", 1, false));
    ASSERT_TRUE(controller->CancelBuild("tavern"));
    EXPECT_EQ(0, controller->GetData("tavern")->level);
    EXPECT_EQ(500, resources->Get("wood"));
    EXPECT_EQ(50, resources->Get("gold"));
}

TEST_F(BuildingsControllerTest, CancelRefundsWhatWasPaidEvenAfterTheTemplateChanged) {
    auto tavern = Tavern();
    resources->Set("wood", 100);
    resources->Set("gold", 10);
    ASSERT_TRUE(controller->Create("tavern", "TAVERN"));
    // Raised after the payment. A refund worked out from the template now would give 5000 wood;
    // the engine has to remember the 100 that were paid.
    tavern->build_cost_1[0] = 5000;
    ASSERT_TRUE(controller->CancelBuild("tavern"));
    EXPECT_EQ(100, resources->Get("wood"));
    EXPECT_EQ(10, resources->Get("gold"));
    EXPECT_THAT(Last().resources, testing::ElementsAre("wood", "gold"));
    EXPECT_THAT(Last().amounts, testing::ElementsAre(100, 10));
}

TEST_F(BuildingsControllerTest, CancelOfALoadedConstructionRefundsItsRow) {
    Tavern();
    resources->Set("wood", 0);
    resources->Set("gold", 0);
    // An upgrade that was already running when the state was loaded, so the engine never saw it
    // being paid and has only the template's row to go by.
    auto loaded = std::make_shared<BuildingDynamicModel>();
    loaded->id = "loaded";
    loaded->templateId = "TAVERN";
    loaded->level = 0;
    loaded->bIsBuilding = 1;
    controller->SetData({loaded});
    ASSERT_TRUE(controller->CancelBuild("loaded"));
    EXPECT_EQ(100, resources->Get("wood"));
    EXPECT_EQ(10, resources->Get("gold"));
    // The record handed to SetData is the one the engine works on, so the end of the construction
    // shows in it.
    EXPECT_EQ(0, loaded->bIsBuilding);
}

TEST_F(BuildingsControllerTest, CancelOfAnIdleInstanceWritesNoRecord) {
    Tavern();
    resources->Set("wood", 100);
    resources->Set("gold", 10);
    ASSERT_TRUE(controller->CreateInstantly("tavern", "TAVERN", false));
    // Compares the pointers, so even a new record with equal contents would fail. After a refused
    // cancel a caller has to go by the returned value, since lastOperation still describes the
    // operation before it.
    auto before = controller->lastOperation;
    EXPECT_FALSE(controller->CancelBuild("tavern"));
    EXPECT_EQ(before, controller->lastOperation);
}

// ---- destroy -----------------------------------------------------------------

TEST_F(BuildingsControllerTest, DestroyingAConstructionReturnsItsWorkerAndNothingElse) {
    // The worker is only lent to a construction, while the wood is spent. Create takes the builder
    // from 1 to 0 and Destroy gives it back; the wood goes from 200 to 100 and stays there, unlike
    // after a cancel.
    auto tavern = Tavern();
    tavern->worker_required = "builder";
    resources->Set("wood", 200);
    resources->Set("gold", 20);
    resources->Set("builder", 1);
    ASSERT_TRUE(controller->Create("tavern", "TAVERN"));
    ASSERT_EQ(0, resources->Get("builder"));
    ASSERT_TRUE(controller->Destroy("tavern"));
    EXPECT_EQ(1, resources->Get("builder"));
    EXPECT_EQ(100, resources->Get("wood"));
    EXPECT_EQ(nullptr, controller->GetData("tavern"));
    EXPECT_EQ(0, controller->QuantityOf("TAVERN"));
    EXPECT_TRUE(Last().success);
    EXPECT_EQ("tavern", Last().buildingDataId);

    // An idle instance holds no worker.
    ASSERT_TRUE(controller->CreateInstantly("idle", "TAVERN", false));
    ASSERT_TRUE(controller->Destroy("idle"));
    EXPECT_EQ(1, resources->Get("builder"));

    // The instance is already gone, and 213 is the code for a missing one.
    EXPECT_FALSE(controller->Destroy("idle"));
    EXPECT_EQ(213, Last().errorCode);
}

// ---- templates ---------------------------------------------------------------

TEST_F(BuildingsControllerTest, TemplatesOfTheWrongShapeAreLeftOutWhenLoaded) {
    // Set up before the engine, so it captures the errors logged while the templates are loaded.
    platform::CapturingLogSink log;
    BuildingsController engine;
    // One good template among three bad ones. NO_LEVELS has no lists per level, SHORT_DURATIONS
    // has two levels but one duration, and NO_LIMIT has an empty list of limits. GOOD shows that
    // main_building_requeriment may be missing.
    bool loaded = engine.Init(R"([
      {"id": "GOOD", "build_resource_1": ["wood"], "build_cost_1": [1], "build_resource_2": ["none"],
       "build_cost_2": [0], "build_duration": [0], "experience_reward": [0], "max_per_main_building_level": [1],
       "resource_produced": ["wood"], "resource_production": [0], "resource_storage": [1], "boost_cost": [0]},
      {"id": "NO_LEVELS", "max_per_main_building_level": [1]},
      {"id": "SHORT_DURATIONS", "build_resource_1": ["wood", "wood"], "build_cost_1": [1, 2],
       "build_resource_2": ["none", "none"], "build_cost_2": [0, 0], "build_duration": [0],
       "experience_reward": [0, 0], "max_per_main_building_level": [1], "resource_produced": ["wood", "wood"],
       "resource_production": [0, 0], "resource_storage": [1, 1], "boost_cost": [0, 0]},
      {"id": "NO_LIMIT", "build_resource_1": ["wood"], "build_cost_1": [1], "build_resource_2": ["none"],
       "build_cost_2": [0], "build_duration": [0], "experience_reward": [0], "main_building_requeriment": [0, 0],
       "max_per_main_building_level": [], "resource_produced": ["wood"], "resource_production": [0],
       "resource_storage": [1], "boost_cost": [0]}
    ])");
    // The result is false as soon as one template is left out, yet the good ones are kept, so
    // false does not mean that nothing was loaded.
    EXPECT_FALSE(loaded);
    EXPECT_EQ("[GOOD,]", engine.TemplatesList());
    EXPECT_EQ(3u, log.Lines(platform::LogLevel::Error).size());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "SHORT_DURATIONS left out: build_duration has 1 entries"));
    // A template that was left out is unknown to the engine, and gives 211 just like an id that
    // was never defined.
    EXPECT_FALSE(engine.Create(engine.main_building_id, "SHORT_DURATIONS"));
    EXPECT_EQ(211, engine.lastOperation->errorCode);

    // An object instead of a list, and a template with nothing in it, are both turned down without
    // losing what was loaded before.
    EXPECT_FALSE(engine.Init("{\"id\": \"GOOD\"}"));
    EXPECT_FALSE(engine.SetTemplates({std::make_shared<BuildingStaticModel>()}));
    EXPECT_EQ("[GOOD,]", engine.TemplatesList());
}

TEST_F(BuildingsControllerTest, ATemplateEditedIntoTheWrongShapeFailsItsOperations) {
    auto tavern = Tavern();
    resources->Set("wood", 500);
    resources->Set("gold", 50);
    // Created while the template is still in order, so that there is an instance whose operations
    // can fail afterwards.
    ASSERT_TRUE(controller->CreateInstantly("tavern", "TAVERN", false));
    // Leaves two durations for three levels. The shape is checked again by each operation below,
    // because templates can be changed after loading.
    tavern->build_duration.pop_back();
    EXPECT_FALSE(controller->Create("other", "TAVERN"));
    EXPECT_EQ(203, Last().errorCode);
    EXPECT_EQ("Building construction definition with template TAVERN is invalid.", Last().message);
    EXPECT_FALSE(controller->Build("tavern", 1));
    EXPECT_EQ(203, Last().errorCode);
    // Failures have to be told apart from results here: production answers 0 with code 203 in the
    // record, and the price answers -1, since 0 could be a real price.
    EXPECT_EQ(0, controller->ProduceResources("tavern"));
    EXPECT_EQ(203, Last().errorCode);
    EXPECT_EQ(-1, controller->CalculateBuildPremiumCost("tavern", 1));
    EXPECT_EQ(500, resources->Get("wood"));
}

TEST_F(BuildingsControllerTest, AnInstanceAtItsLastLevelCannotStartAnotherConstruction) {
    Tavern();
    // The two upgrades below are made without charge, so the full 100 at the end shows that the
    // refused ones took nothing.
    resources->Set("gems", 100);
    ASSERT_TRUE(controller->CreateInstantly("tavern", "TAVERN", false));
    ASSERT_TRUE(controller->BuildInstantly("tavern", 1, false));
    ASSERT_TRUE(controller->BuildInstantly("tavern", 2, false));
    auto building = controller->GetData("tavern");
    // Rows 0 and 1 exist, but the instance would pass its last level.
    EXPECT_FALSE(controller->BuildInstantly("tavern", 0));
    // 207 is the refusal at the last level. It depends on the level the instance stands at, here 2
    // of rows 0 to 2, and not on the row passed in.
    EXPECT_EQ(207, Last().errorCode);
    EXPECT_FALSE(controller->Build("tavern", 1));
    EXPECT_EQ(207, Last().errorCode);
    EXPECT_EQ(2, building->level);
    EXPECT_EQ(0, building->bIsBuilding);
    EXPECT_EQ(100, resources->Get("gems"));
}

TEST_F(BuildingsControllerTest, AZeroTimeRowCompletesWhateverRowTheLevelPointsTo) {
    auto tavern = Tavern();
    // Only row 0 loses its time; rows 1 and 2 keep their 60 s.
    tavern->build_duration[0] = 0;
    resources->Set("wood", 500);
    resources->Set("gold", 50);
    ASSERT_TRUE(controller->Create("tavern", "TAVERN"));
    // Row 0 again, of no time, though row 1 takes 60 s: done within the call.
    ASSERT_TRUE(controller->Build("tavern", 0));
    auto building = controller->GetData("tavern");
    // The row passed decides the price and the time, but the level still goes up by one from where
    // it was, from 0 to 1.
    EXPECT_EQ(1, building->level);
    EXPECT_EQ(0, building->bIsBuilding);
}

// ---- records and messages ----------------------------------------------------

TEST_F(BuildingsControllerTest, FailuresLeaveTheirCodeAndMessage) {
    Tavern();
    // With 400 gold in the wallet it is the wood that is short, which the 201 case needs.
    resources->Set("wood", 0);
    struct Case {
        std::function<bool()> operation;
        int code;
        std::string message;
    };
    // Each operation is refused and so leaves the instances and the wallet as they were, which
    // lets all cases share one fixture. The ones that return an amount are turned into true or
    // false to fit.
    const Case cases[] = {
        {[&] { return controller->Create("01", "TAVERN"); }, 214,
         "Id 01 is not valid for new buildings. It should contain at least a letter."},
        {[&] { return controller->Create("MAIN_BUILDING", "TAVERN"); }, 215,
         "Id MAIN_BUILDING is already in use by another building. Use unique Ids."},
        {[&] { return controller->Create("x1", "NOWHERE"); }, 211, "Missing template with id NOWHERE"},
        {[&] { return controller->Build("nobody", 1); }, 213, "Missing instance with id nobody"},
        {[&] { return controller->Create("x1", "TAVERN"); }, 201, "Not enough resource to build x1 with template TAVERN"},
        {[&] { return controller->Create("x1", "SIMPLE_BUILDING"); }, 206,
         "Max amount of buildings of type SIMPLE_BUILDING when building x1"},
        {[&] { return controller->FinishBuild("MAIN_BUILDING"); }, 216,
         "Building MAIN_BUILDING with template MAIN_BUILDING is in a state where the operation can't be performed."},
        {[&] { return controller->ProduceCombinedResources("MAIN_BUILDING") != 0; }, 202,
         "Invalid operation over MAIN_BUILDING with template MAIN_BUILDING"},
        {[&] { return controller->UpdateLastProductionTime("BUILDERS_GUILD"); }, 212,
         "Building BUILDERS_GUILD with template BUILDERS_GUILD has no production defined."},
    };
    for (const auto& c : cases) {
        // A time unlike the starting one, so the check below shows that the record is stamped with
        // the engine's current time.
        controller->UpdateTime(77);
        EXPECT_FALSE(c.operation()) << c.message;
        EXPECT_FALSE(Last().success);
        EXPECT_EQ(c.code, Last().errorCode);
        EXPECT_EQ(c.message, Last().message);
        EXPECT_EQ(77, Last().time);
        // A failed operation moved nothing, so its record must not list resources or experience
        // that a caller could book.
        EXPECT_TRUE(Last().resources.empty());
        EXPECT_EQ(0, Last().xp);
    }
    // The id is turned down before the template is looked at, so the record names the id but
    // leaves the template empty.
    controller->Create("01", "TAVERN");
    EXPECT_EQ("01", Last().buildingDataId);
    EXPECT_EQ("", Last().buildingTemplateId);
}

TEST_F(BuildingsControllerTest, MainBuildingRulesHaveTheirMessages) {
    auto simple = controller->GetTemplate("SIMPLE_BUILDING");
    // As loaded, this template is refused with 206 for its amount. A limit of one gets past that
    // check, and the level requirement is what refuses with 205.
    simple->max_per_main_building_level = {1};
    resources->Set("wood", 500);
    EXPECT_FALSE(controller->Create("market", "SIMPLE_BUILDING"));
    EXPECT_EQ(205, Last().errorCode);
    EXPECT_EQ("Main building level requirement not met by market with template SIMPLE_BUILDING", Last().message);

    // An engine with a template but no instances, so there is no main building to measure the
    // requirement against.
    BuildingsController empty;
    empty.SetTemplates({controller->GetTemplate("TAVERN")});
    EXPECT_FALSE(empty.Create("tavern", "TAVERN"));
    EXPECT_EQ(204, empty.lastOperation->errorCode);
    EXPECT_EQ("Missing main building to build tavern with template TAVERN", empty.lastOperation->message);

    auto tavern = Tavern();
    tavern->worker_required = "builder";
    resources->Set("wood", 500);
    resources->Set("gold", 50);
    // Wood and gold are enough, so the missing builder alone causes 217. The wood is still 500
    // afterwards, which shows that nothing is charged before a worker is found.
    resources->Set("builder", 0);
    EXPECT_FALSE(controller->Create("tavern", "TAVERN"));
    EXPECT_EQ(217, Last().errorCode);
    EXPECT_EQ("Building tavern with template TAVERN needs a worker but there is none available.", Last().message);
    EXPECT_EQ(500, resources->Get("wood"));
}

TEST_F(BuildingsControllerTest, AllWorkersUsedMessageIsExact) {
    // The guild gives two builders of capacity; both are busy, none is free.
    auto tavern = Tavern();
    tavern->worker_required = "builder";
    resources->Set("wood", 500);
    resources->Set("gold", 50);
    // One builder for each of the two constructions below, which brings the wallet to 0 and the
    // workers in use to 2.
    resources->Set("builder", 2);
    ASSERT_EQ(2, controller->CalculateWorkerCapacity("builder"));
    ASSERT_TRUE(controller->Create("tavern_1", "TAVERN"));
    ASSERT_TRUE(controller->Create("tavern_2", "TAVERN"));
    EXPECT_EQ(2, controller->CalculateWorkersInUse("builder"));

    // The second argument asks for the check against the capacity too, and for a record when it
    // fails. The question concerns no particular building, so both ids in that record are empty.
    EXPECT_FALSE(controller->IsWorkerAvailable("builder", true));
    EXPECT_EQ(218, Last().errorCode);
    EXPECT_EQ("There are 2/2 workers being used, so no more workers can be used. (Workers in resources = 0",
              Last().message);
    EXPECT_EQ("", Last().buildingDataId);
    EXPECT_EQ("", Last().buildingTemplateId);

    // Without the flag only the wallet decides, whatever the capacity says.
    auto before = controller->lastOperation;
    // A third builder in the wallet while two of two are in use: the plain question still answers
    // yes, and it writes no record.
    resources->Set("builder", 1);
    EXPECT_TRUE(controller->IsWorkerAvailable("builder"));
    EXPECT_EQ(before, controller->lastOperation);
}

TEST_F(BuildingsControllerTest, LookupsAndLists) {
    // An id needs at least one letter, wherever it stands, so digits alone and the empty id are
    // refused.
    EXPECT_TRUE(controller->IsValidId("a1"));
    EXPECT_TRUE(controller->IsValidId("1a"));
    EXPECT_FALSE(controller->IsValidId("01"));
    EXPECT_FALSE(controller->IsValidId(""));
    // The templates come in the order of loading, with a comma after each, the last one included.
    EXPECT_EQ("[MAIN_BUILDING,BUILDERS_GUILD,TAVERN,SIMPLE_BUILDING,LIFE_MINE,VORNS_ENERGY,]",
              controller->TemplatesList());
    EXPECT_EQ("[]", BuildingsController().TemplatesList());

    // A second record with an id already in use. The engine keeps the first one: the level stays 0
    // instead of 4 and the count stays 1.
    auto again = std::make_shared<BuildingDynamicModel>();
    again->id = "MAIN_BUILDING";
    again->templateId = "MAIN_BUILDING";
    again->level = 4;
    controller->SetData({again});
    EXPECT_EQ(1, controller->QuantityOf("MAIN_BUILDING"));
    EXPECT_EQ(0, controller->GetData("MAIN_BUILDING")->level);

    // Drops the instances and their counts but keeps the templates, so a new state can be loaded
    // without reading the templates again.
    controller->ClearData();
    EXPECT_EQ(0, controller->QuantityOf("MAIN_BUILDING"));
    EXPECT_NE(nullptr, controller->GetTemplate("TAVERN"));
}

// ---- production and boosts ---------------------------------------------------

// A built gold TAVERN producing `perHour` into a store of `storage`.
void BuildProducer(BuildingsController& engine, int perHour, int storage, int boostSeconds, double factor) {
    // Row 0 costs nothing and takes no time, so Create ends with a finished level 0 producing from
    // time 0. The lists are changed in place at entry 0 and keep their lengths, or the check of
    // the template's shape would refuse it.
    auto tavern = engine.GetTemplate("TAVERN");
    SetRow(*tavern, 0, {"wood", 0, "none", 0, 0, 5});
    tavern->resource_produced[0] = "gold";
    tavern->resource_production[0] = perHour;
    tavern->resource_storage[0] = storage;
    tavern->boost_cost[0] = 5;
    tavern->boost_duration = boostSeconds;
    tavern->boost_factor = factor;
    engine.UpdateTime(0);
    ASSERT_TRUE(engine.Create("tavern", "TAVERN"));
}

TEST_F(BuildingsControllerTest, UnitsThatDoNotFitStayAsTimeCredit) {
    // Ten an hour is one unit per 360 s, so 18360 s are worth 51 units, while the store holds 20.
    BuildProducer(*controller, 10, 20, 0, 1);
    controller->UpdateTime(18360);
    EXPECT_EQ(20, controller->ProduceResources("tavern"));
    // The production time moves only by the units stored, 20 times 360 s. The other 31 units
    // remain as time between 7200 and 18360, and with the store full the next call changes
    // nothing.
    EXPECT_EQ(7200, controller->GetData("tavern")->lastProductionTime);
    EXPECT_EQ(0, controller->ProduceResources("tavern"));
    EXPECT_EQ(7200, controller->GetData("tavern")->lastProductionTime);
    EXPECT_THAT(Last().amounts, testing::ElementsAre(10));
    // A partial collection keeps the credit, a full one drops it.
    controller->RemoveResources("tavern", 15);
    EXPECT_EQ(5, controller->CollectResources("tavern"));
    EXPECT_EQ(7200, controller->GetData("tavern")->lastProductionTime);
    EXPECT_EQ(20, controller->ProduceResources("tavern"));
    // The emptied store takes another 20 of the 31 units still owed. That leaves 11, so the time
    // stands at 18360 less 3960, which is 14400.
    EXPECT_EQ(18360 - 11 * 360, controller->GetData("tavern")->lastProductionTime);
    EXPECT_EQ(20, controller->CollectResources("tavern"));
    // A full store was collected, so the time jumps to now and the 11 units left over are lost.
    EXPECT_EQ(18360, controller->GetData("tavern")->lastProductionTime);
    // A negative amount removes nothing, so it cannot be used to add to the store.
    EXPECT_EQ(0, controller->RemoveResources("tavern", -5));
}

TEST_F(BuildingsControllerTest, ABoostIsPaidInPremiumAndMultipliesItsWindow) {
    BuildProducer(*controller, 10, 1000, 3600, 2);
    resources->Set("gems", 7);
    // Moves the start of production to 10000, so the time before the boost does not count in the
    // sum below.
    controller->UpdateTime(10000);
    controller->UpdateLastProductionTime("tavern");
    ASSERT_TRUE(controller->BoostProduction("tavern"));
    // The boost costs 5 of the 7 gems. The second try is refused with 202 because a boost is
    // already running, and not for lack of gems.
    EXPECT_EQ(2, resources->Get("gems"));
    EXPECT_THAT(Last().resources, testing::ElementsAre("gems"));
    EXPECT_THAT(Last().amounts, testing::ElementsAre(5));
    EXPECT_FALSE(controller->BoostProduction("tavern"));
    EXPECT_EQ(202, Last().errorCode);

    // Half the interval boosted at factor 2: 1.5 times the production.
    controller->UpdateTime(10000 + 1800);
    EXPECT_EQ(1800, controller->CalculateRemainingBoostTime("tavern"));
    EXPECT_TRUE(controller->UpdateBoostState("tavern"));
    // Of the 7200 s, the first 3600 are boosted and give 20 units, the other 3600 give 10, so 30
    // in all. The boost has ended by then, and its flag is cleared.
    controller->UpdateTime(10000 + 7200);
    EXPECT_EQ(30, controller->ProduceResources("tavern"));
    EXPECT_EQ(0, controller->CalculateRemainingBoostTime("tavern"));
    EXPECT_EQ(0, controller->GetData("tavern")->bIsBoosted);

    // With the boost over, the price is what stops a new one: 2 gems do not cover 5. The answer is
    // 201, and the 2 gems stay.
    EXPECT_FALSE(controller->BoostProduction("tavern"));
    EXPECT_EQ(201, Last().errorCode);
    EXPECT_EQ(2, resources->Get("gems"));
}

TEST_F(BuildingsControllerTest, ABoostRunsToItsLastSecondAndEndsWithAConstruction) {
    BuildProducer(*controller, 10, 1000, 100, 2);
    // Enough for the two boosts of 5 gems in this test.
    resources->Set("gems", 20);
    ASSERT_TRUE(controller->BoostProduction("tavern"));
    // A boost of 100 s started at 0 still counts at 100 and is over at 101, so its last second is
    // included.
    controller->UpdateTime(100);
    EXPECT_TRUE(controller->UpdateBoostState("tavern"));
    controller->UpdateTime(101);
    EXPECT_FALSE(controller->UpdateBoostState("tavern"));

    // The first boost has run out, so a second may start. The upgrade below then ends it early, at
    // the same moment at which it began.
    ASSERT_TRUE(controller->BoostProduction("tavern"));
    resources->Set("wood", 1000);
    resources->Set("gold", 1000);
    ASSERT_TRUE(controller->Build("tavern", 1));
    EXPECT_EQ(0, controller->GetData("tavern")->bIsBoosted);
}

TEST_F(BuildingsControllerTest, StoresAndCapacitiesAddUpByResource) {
    BuildProducer(*controller, 10, 100, 0, 1);
    controller->UpdateTime(3600);
    controller->ProduceResources("tavern");
    // One hour at ten an hour, lying in the tavern's store and not in the wallet.
    EXPECT_EQ(10, controller->CalculateCurrentAmount("gold"));
    // The tavern's own store of 100 does not count towards the gold capacity. The builders' guild,
    // in contrast, does give a capacity of 2 for its workers.
    EXPECT_EQ(0, controller->CalculateMaxCapacity("gold"));
    EXPECT_EQ(2, controller->CalculateMaxCapacity("builder"));
}

}  // namespace
}  // namespace corebase
