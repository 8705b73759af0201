/*
 * Sends building calls through the router and checks the replies: error codes, resources held and
 * building records. The fixture registers the calls with a small set of game data and a clock that
 * reads the test's now, so tests pass time by adding to it instead of sleeping. Most tests build
 * the town hall through MainBuilding, since a tavern is refused without it. Wood, gems and time
 * carry over from call to call within a test, so a step added or moved changes the numbers
 * expected after it.
 */
#include "BuildingServiceCalls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CallRouter.h"
#include "Database.h"
#include "SignedCall.h"
#include "server/protocol/ErrorCodes.h"

using namespace localserver;
using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

// The town hall costs 100 wood and 30 s; the tavern 100 wood and 60 s (200
// wood and 120 s to level 1) and makes 3600 gold an hour into its store of
// 100. Wood is stored up to 150; time costs 1 gem per 10 s.
const char* kBuildingGameData = R"({"gameData": {
  "resources": {
    "gems": {"id": "gems", "premium": true, "initial": 100},
    "wood": {"id": "wood", "initial": 500, "min_warehouse_capacity": 150},
    "gold": {"id": "gold", "initial": 0, "min_warehouse_capacity": 1000},
    "time": {"id": "time", "interpolate_conversion": true, "premium_conversion_range": [0, 10],
             "premium_conversion_value": [0, 1]}},
  "buildings": {
    "MAIN_BUILDING": {"id": "MAIN_BUILDING", "build_resource_1": ["wood", "wood"], "build_cost_1": [100, 200],
        "build_resource_2": ["none", "none"], "build_cost_2": [0, 0], "build_duration": [30, 60],
        "max_per_main_building_level": [1], "resource_produced": ["gold", "gold"],
        "resource_production": [0, 0], "resource_storage": [0, 0], "boost_cost": [0, 0]},
    "TAVERN": {"id": "TAVERN", "build_resource_1": ["wood", "wood"], "build_cost_1": [100, 200],
        "build_resource_2": ["none", "none"], "build_cost_2": [0, 0], "build_duration": [60, 120],
        "main_building_requeriment": [0, 1], "max_per_main_building_level": [2, 3],
        "resource_produced": ["gold", "gold"], "resource_production": [3600, 7200],
        "resource_storage": [100, 200], "boost_cost": [5, 10], "boost_duration": 30, "boost_factor": 2.0,
        "produce_when_full": true}}}})";

class BuildingServiceCallsTest : public localservertest::AliceCallsTest {
protected:
    BuildingServiceCallsTest() : AliceCallsTest("Time") {}
    void RegisterCalls() override {
        // The lambda holds this and reads now when it is called, so the registered calls see time
        // that a test adds later.
        RegisterBuildingServiceCalls(router, database, ordered_json::parse(kBuildingGameData), [this] { return now; });
    }
    // Folds both shapes of reply into one number: result 1 counts as BuildingsNone, and otherwise
    // the reply must carry a numeric errorCode.
    static int Code(const ordered_json& reply) {
        return reply["result"] == 1 ? ErrorCodes::BuildingsNone : reply["errorCode"].get<int>();
    }
    // The path has no leading slash here, unlike the other calls; the router takes both forms.
    ordered_json Create(const std::string& id, const std::string& templateId) {
        return Call("BuildingService/Create", {{"Id", id}, {"templateId", templateId}});
    }
    // Creates the town hall and waits for it.
    void MainBuilding() {
        // A failed ASSERT ends this helper but not the test that called it, so later failures in
        // that test may stem from here.
        ASSERT_EQ(Code(Call("/BuildingService/CreateMainBuilding", ordered_json::object())), ErrorCodes::BuildingsNone);
        // Exactly the town hall's first build_duration, so the finish is just due. Of the 500 wood
        // at the start, 400 are left.
        now += 30;
        ASSERT_EQ(Code(Call("/BuildingService/FinishLevelUp", {{"Id", "MAIN_BUILDING"}})), ErrorCodes::BuildingsNone);
    }
    // Gives null for a building missing from the reply, which lets a test check that a record was
    // dropped.
    static ordered_json Record(const ordered_json& reply, const std::string& id) {
        return reply["dynamicData"]["buildings"].value(id, ordered_json());
    }
};

// The client's time may differ from the server's by up to 30 s: 31 s either way is refused, 30 s
// is accepted. The refused calls leave no town hall behind, so the last one can still create it.
TEST_F(BuildingServiceCallsTest, TheSessionAndTheClientsTimeAreChecked) {
    EXPECT_EQ(Code(Call("/BuildingService/CreateMainBuilding", ordered_json::object(), "S-nobody")), 100);
    EXPECT_EQ(Code(Call("/BuildingService/CreateMainBuilding", {{"Time", std::to_string(now + 31)}})),
              ErrorCodes::BuildingsInvalidTime);
    EXPECT_EQ(Code(Call("/BuildingService/CreateMainBuilding", {{"Time", std::to_string(now - 31)}})),
              ErrorCodes::BuildingsInvalidTime);
    EXPECT_EQ(Code(Call("/BuildingService/CreateMainBuilding", {{"Time", "soon"}})), ErrorCodes::BadParameters);
    ordered_json reply = Call("/BuildingService/CreateMainBuilding", {{"Time", std::to_string(now + 30)}});
    ASSERT_EQ(Code(reply), ErrorCodes::BuildingsNone) << reply.dump();
    EXPECT_EQ(Record(reply, "MAIN_BUILDING")["startBuildTime"], now + 30) << "the client's time, within the tolerance";
}

// A building under its first construction has level -1 and reaches level 0 when that is finished.
// Wood goes from 500 to 400 for the town hall and to 300 for the tavern.
TEST_F(BuildingServiceCallsTest, ATimedConstructionFinishesOnlyWhenDue) {
    MainBuilding();
    ordered_json reply = Create("tavern_1", "TAVERN");
    ASSERT_EQ(Code(reply), ErrorCodes::BuildingsNone) << reply.dump();
    EXPECT_EQ(Held(reply, "wood"), 300);
    EXPECT_EQ(reply["buildingId"], "tavern_1");
    EXPECT_EQ(Record(reply, "tavern_1")["level"], -1);
    EXPECT_EQ(Record(reply, "tavern_1")["bIsBuilding"], 1);
    // One second short of the tavern's 60 s; the next second makes it exactly due, so the limit
    // itself is accepted.
    now += 59;
    EXPECT_EQ(Code(Call("/BuildingService/FinishLevelUp", {{"Id", "tavern_1"}})), ErrorCodes::BuildingsInvalidOperation);
    now += 1;
    reply = Call("/BuildingService/FinishLevelUp", {{"Id", "tavern_1"}});
    ASSERT_EQ(Code(reply), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Record(reply, "tavern_1")["level"], 0);
    EXPECT_EQ(Record(reply, "tavern_1")["bIsBuilding"], 0);
    // With no construction running the answer is a state error, distinct from the error for a
    // finish that comes too early.
    EXPECT_EQ(Code(Call("/BuildingService/FinishLevelUp", {{"Id", "tavern_1"}})), ErrorCodes::BuildingStateInvalid);
}

// At town hall level 0 the first entry of max_per_main_building_level allows two taverns. Those
// two take 200 of the 400 wood, so the third is refused for its number and not for lack of wood.
TEST_F(BuildingServiceCallsTest, CreationsAreRefusedByTheRules) {
    EXPECT_EQ(Code(Create("tavern_1", "TAVERN")), ErrorCodes::BuildingsMainBuildingMissing);
    MainBuilding();
    EXPECT_EQ(Code(Create("inn_1", "INN")), ErrorCodes::BuildingsInvalidTemplateId);
    // The template is valid in these two calls, so the refusal comes from the id: one is all
    // digits, the other holds a slash.
    EXPECT_EQ(Code(Create("1234", "TAVERN")), ErrorCodes::BuildingsInvalidId);
    EXPECT_EQ(Code(Create("a/b", "TAVERN")), ErrorCodes::BuildingsInvalidId);
    // Ids are shared by buildings of different templates, so a tavern cannot take the town hall's.
    EXPECT_EQ(Code(Create("MAIN_BUILDING", "TAVERN")), ErrorCodes::BuildingUsedId);
    EXPECT_EQ(Code(Create("tavern_1", "TAVERN")), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Code(Create("tavern_2", "TAVERN")), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Code(Create("tavern_3", "TAVERN")), ErrorCodes::BuildingsMaxQuantityReached);
    EXPECT_EQ(Code(Call("/BuildingService/LevelUp", {{"Id", "nowhere"}})), ErrorCodes::BuildingsInvalidInstanceId);
    // The tavern is still under construction, and a level up cannot start on top of that.
    EXPECT_EQ(Code(Call("/BuildingService/LevelUp", {{"Id", "tavern_1"}})), ErrorCodes::BuildingStateInvalid);
}

TEST_F(BuildingServiceCallsTest, ACancelRefundsUpToWhatTheAccountCanStoreAndDropsACreation) {
    MainBuilding();  // 400 wood left
    ASSERT_EQ(Code(Create("tavern_1", "TAVERN")), ErrorCodes::BuildingsNone);  // 300 left, above 150
    ordered_json reply = Call("/BuildingService/CancelLevelUp", {{"Id", "tavern_1"}});
    ASSERT_EQ(Code(reply), ErrorCodes::BuildingsNone);
    // The refund of 100 adds nothing, because 300 is over the capacity of 150, but it does not cut
    // the stock down to 150 either.
    EXPECT_EQ(Held(reply, "wood"), 300) << "already above the capacity";
    // The tavern had not reached level 0, so cancelling removes its record, and the later finish
    // no longer finds the id.
    EXPECT_TRUE(Record(reply, "tavern_1").is_null());
    EXPECT_EQ(Code(Call("/BuildingService/FinishLevelUp", {{"Id", "tavern_1"}})), ErrorCodes::BuildingsInvalidInstanceId);
    EXPECT_EQ(Code(Call("/BuildingService/CancelLevelUp", {{"Id", "MAIN_BUILDING"}})), ErrorCodes::BuildingStateInvalid);
}

TEST_F(BuildingServiceCallsTest, PremiumOperationsBoostsAndCollection) {
    MainBuilding();
    ordered_json reply = Call("/BuildingService/CreateInstantly", {{"Id", "tavern_1"}, {"templateId", "TAVERN"}});
    ASSERT_EQ(Code(reply), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Held(reply, "gems"), 94) << "60 s for 6 gems, the wood for nothing";
    EXPECT_EQ(Record(reply, "tavern_1")["level"], 0);
    reply = Call("/BuildingService/Boost", {{"Id", "tavern_1"}});
    // The boost costs the first boost_cost, 5 gems: 94 - 5 = 89.
    EXPECT_EQ(Held(reply, "gems"), 89);
    EXPECT_EQ(Record(reply, "tavern_1")["bIsBoosted"], 1);
    // A boost cannot be renewed while it is still running.
    EXPECT_EQ(Code(Call("/BuildingService/Boost", {{"Id", "tavern_1"}})), ErrorCodes::BuildingsInvalidOperation);
    now += 60;  // 30 s boosted at twice the rate, 30 s at 1 a second
    reply = Call("/BuildingService/Collect", {{"Id", "tavern_1"}});
    ASSERT_EQ(Code(reply), ErrorCodes::BuildingsNone);
    // 30 x 2 + 30 x 1 = 90, which stays under the tavern's store of 100, so no cap enters the sum.
    EXPECT_EQ(reply["productionValue"], 90);
    EXPECT_EQ(Held(reply, "gold"), 90);
    EXPECT_EQ(Record(reply, "tavern_1")["storedResources"], 0);

    // The second entries apply: 200 wood and 60 s. After 20 s there are 40 s left, which cost 4
    // gems: 89 - 4 = 85.
    ASSERT_EQ(Code(Call("/BuildingService/LevelUp", {{"Id", "MAIN_BUILDING"}})), ErrorCodes::BuildingsNone);
    now += 20;
    reply = Call("/BuildingService/FinishLevelUpInstantly", {{"Id", "MAIN_BUILDING"}});
    ASSERT_EQ(Code(reply), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Held(reply, "gems"), 85) << "40 s left";
    EXPECT_EQ(Record(reply, "MAIN_BUILDING")["level"], 1);
}

}  // namespace
