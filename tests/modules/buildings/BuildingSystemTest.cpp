/*
 * Checks the buildings system from the caller's side: an operation changes the local state and the
 * account at once, sends a call, and returns a code, or an amount when collecting. The reply is
 * then compared with the local state. When both agree the resource analytics are written; when
 * they differ a sync error is raised instead, and a failed call gives an error record. The tests
 * therefore look at the state twice, before and after Reply, and compare whole call texts and
 * record lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BuildingSystemFixture.h"
#include "server/protocol/ErrorCodes.h"

using server::ErrorCodes;
using EType = kernel::ResourceEvent::EType;

namespace {

// Turns the recorded resource events into short lines, so one comparison covers direction, type,
// id, amount and resource together.
class BuildingSystemTest : public modulestest::BuildingSystemFixture {
protected:
    // "<Addition|Substraction> <item type> <item id> <amount> <resource>" of each resource record.
    std::vector<std::string> ResourceRecords() const {
        // Keeps the order of reporting, so back() is the latest record. An event that is not an
        // Addition is written as a Substraction.
        std::vector<std::string> out;
        for (const auto& e : analytics->resources)
            out.push_back(std::string(e.OperationType == EType::Addition ? "Addition " : "Substraction ") +
                          e.ItemType + " " + e.ItemId + " " + std::to_string(e.ResourceAmount) + " " +
                          e.ResourceType);
        return out;
    }
    using Strings = std::vector<std::string>;
};

// The cost is taken before the server answers: 500 wood less the 100 of level 0 leaves 400. Until
// its first construction ends the new building has level -1, and level 0 is the first finished
// one.
TEST_F(BuildingSystemTest, CreateChargesRegistersSendsAndReportsTheAgreeingReply) {
    EXPECT_EQ(system->Create("tavern_2", "TAVERN", true), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Amount("wood"), 400);
    EXPECT_EQ(Sent(), R"(BuildingService/Create {"Id":"tavern_2","Time":"1700000000","templateId":"TAVERN"})");
    auto tavern = BuildingOf("tavern_2");
    ASSERT_TRUE(tavern);
    EXPECT_EQ(tavern->Data, dynamicModel->GetBuilding("tavern_2")) << "the same record, not a copy";
    EXPECT_EQ(tavern->Data, system->engine->GetData("tavern_2"));
    EXPECT_EQ(system->buildings.back(), tavern);
    EXPECT_EQ(tavern->Level(), -1);
    EXPECT_TRUE(tavern->IsBuilding());
    EXPECT_TRUE(analytics->resources.empty()) << "nothing before the reply";

    // Level -1 and still building is just what the local record says, so the reply agrees and the
    // spending is reported.
    Reply(RecordReply("tavern_2", "TAVERN", -1, 1));
    EXPECT_EQ(ResourceRecords(), Strings{"Substraction Build Tavern 100 wood"});
    EXPECT_TRUE(syncErrors.empty());
}

TEST_F(BuildingSystemTest, CreatingTheMainBuildingSendsItsOwnCallWithTheTimeOnly) {
    // The record and the registered building both have to go before Init, or the system would
    // still find a main building.
    dynamicModel->RemoveBuilding("MAIN_BUILDING");
    buildingWarehouse->Unregister("MAIN_BUILDING");
    system->Init();
    // The main building gets a fixed id instead of a generated one, which is why its call needs
    // neither an id nor a template.
    EXPECT_EQ(system->GetNewBuildingId("MAIN_BUILDING"), "MAIN_BUILDING");
    EXPECT_EQ(system->Create("MAIN_BUILDING", "MAIN_BUILDING", true), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Sent(), R"(/BuildingService/CreateMainBuilding {"Time":"1700000000"})");
}

// The level built is the one after the current level, whatever number is passed: tavern_1 stands
// at 0 and is passed 0, yet pays the 200 wood of level 1, so 500 becomes 300.
TEST_F(BuildingSystemTest, BuildRunsTheNextLevelAndChecksTheReplyAgainstTheEngine) {
    EXPECT_EQ(system->Build("tavern_1", 0, true), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Amount("wood"), 300) << "the cost of level 1";
    EXPECT_EQ(Sent(), R"(/BuildingService/LevelUp {"Id":"tavern_1","Time":"1700000000"})");
    EXPECT_TRUE(BuildingOf("tavern_1")->IsBuilding());
    Reply(RecordReply("tavern_1", "TAVERN", 0, 1));
    EXPECT_EQ(ResourceRecords(), Strings{"Substraction Build Tavern 200 wood"});
    EXPECT_TRUE(syncErrors.empty());

    // The server says the construction is over: the state disagrees.
    account->SetResources({{"gems", 100}, {"wood", 500}, {"gold", 0}, {"time", 0}});
    // Level 2 costs 400 wood, more than the 300 left, hence the refill above. Locally the hall now
    // has level 1 and is building, while the reply below claims a finished level 2.
    EXPECT_EQ(system->Build("MAIN_BUILDING", 1, true), ErrorCodes::BuildingsNone);
    Reply(RecordReply("MAIN_BUILDING", "MAIN_BUILDING", 2, 0));
    // The event carries 200, the success code: the call itself went well and only the states
    // differ. The one analytics record left is that of the tavern.
    EXPECT_EQ(syncErrors, std::vector<int>{200});
    EXPECT_EQ(analytics->resources.size(), 1u) << "no analytics for a disagreeing reply";
}

// With 50 wood the 100 for a TAVERN cannot be paid. A refusal has to leave no trace: no call, no
// charge, no registered building, and still just the two buildings of the player state.
TEST_F(BuildingSystemTest, AnEngineRefusalAnswersItsCodeAndSendsNothing) {
    account->SetResources({{"gems", 100}, {"wood", 50}, {"gold", 0}, {"time", 0}});
    EXPECT_EQ(system->Create("tavern_2", "TAVERN", true), ErrorCodes::BuildingsNoResources);
    EXPECT_EQ(system->Build("nowhere", 0, true), ErrorCodes::BuildingsInvalidInstanceId);
    EXPECT_EQ(system->CancelBuild("nowhere"), ErrorCodes::BuildingsInvalidInstanceId);
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(Amount("wood"), 50);
    EXPECT_FALSE(BuildingOf("tavern_2"));
    EXPECT_EQ(system->buildings.size(), 2u);
}

// The engine writes no new record when it refuses to cancel an idle building, so its last record
// is still that of the successful creation. The system must not take its answer from there. The
// single call counted is the one from Create.
TEST_F(BuildingSystemTest, CancellingAnIdleBuildingIsRefusedAfterAnEarlierSuccess) {
    ASSERT_EQ(system->Create("tavern_2", "TAVERN", true), ErrorCodes::BuildingsNone);
    EXPECT_EQ(system->CancelBuild("tavern_1"), ErrorCodes::BuildingStateInvalid)
        << "not the earlier operation's 200";
    EXPECT_EQ(engine->calls.size(), 1u);
}

// A TAVERN gives back 100 wood and the account stores 150. Holding 120, the sum of 220 is cut to
// 150; holding 0, all 100 fit. An account already above the limit, at 160, gains nothing but is
// not cut down either.
TEST_F(BuildingSystemTest, ACancelRefundsNoMoreThanTheAccountCanStore) {
    struct Case {
        int held;
        int after;
    } cases[] = {{120, 150}, {150, 150}, {160, 160}, {0, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        const std::string id = "tavern_" + std::to_string(c.held);
        // The amounts are set twice: first enough to pay for the creation, then, once it is paid,
        // the amount to be held at the moment of cancelling.
        account->SetResources({{"gems", 100}, {"wood", 500}, {"gold", 0}, {"time", 0}});
        ASSERT_EQ(system->Create(id, "TAVERN", true), ErrorCodes::BuildingsNone);
        account->SetResources({{"gems", 100}, {"wood", c.held}, {"gold", 0}, {"time", 0}});
        EXPECT_EQ(system->CancelBuild(id), ErrorCodes::BuildingsNone);
        EXPECT_EQ(Amount("wood"), c.after);
        EXPECT_EQ(Sent(), R"(/BuildingService/CancelLevelUp {"Id":")" + id + R"(","Time":"1700000000"})");
        // A cancelled creation leaves nothing behind, and the reply agrees.
        EXPECT_FALSE(dynamicModel->GetBuilding(id));
        EXPECT_FALSE(BuildingOf(id));
        // The reply carries no record, and locally there is none any more, so the two agree.
        Reply(R"({"result":1,"errorCode":200})");
    }
    EXPECT_TRUE(syncErrors.empty());
    EXPECT_EQ(system->buildings.size(), 2u);
    // Belongs to the last case, where nothing was held and the full 100 came back.
    EXPECT_EQ(ResourceRecords().back(), "Addition Cancel TAVERN 100 wood");
}

// The cases run in order on one fixture and build on each other: the fourth upgrades the tavern_2
// that the first created. Each compares with the experience just before it, so earlier grants do
// not count. The amounts are the template entries of the level reached, such as 20 for the hall's
// level 2.
TEST_F(BuildingSystemTest, ExperienceIsGrantedBeforeAnyReply) {
    struct Case {
        const char* name;
        std::function<int()> run;
        int xp;
    } cases[] = {
        {"CreateInstantly", [&] { return system->CreateInstantly("tavern_2", "TAVERN", true); }, 5},
        {"BuildInstantly", [&] { return system->BuildInstantly("tavern_1", 0, true); }, 10},
        {"FinishBuild",
         [&] {
             system->Build("MAIN_BUILDING", 1, true);
             // The duration of the hall's level 2, so the construction may be finished the normal
             // way.
             AdvanceSeconds(120);
             return system->FinishBuild("MAIN_BUILDING", true);
         },
         20},
        {"FinishBuildInstantly",
         [&] {
             system->Build("tavern_2", 0, true);
             return system->FinishBuildInstantly("tavern_2", true);
         },
         10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, so what the earlier ones spent cannot make a later one fail.
        account->SetResources({{"gems", 100}, {"wood", 500}, {"gold", 100}, {"time", 0}});
        int before = HeroXp();
        EXPECT_EQ(c.run(), ErrorCodes::BuildingsNone);
        EXPECT_EQ(HeroXp(), before + c.xp);
    }
}

// Level 1 takes 120 s; after 20 s there are 100 s left, which cost 10 gems and leave 90 of 100.
TEST_F(BuildingSystemTest, PremiumOperationsChargeThePremiumPrice) {
    EXPECT_EQ(system->Build("tavern_1", 0, true), ErrorCodes::BuildingsNone);
    AdvanceSeconds(20);
    EXPECT_EQ(system->FinishBuildInstantly("tavern_1", true), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Amount("gems"), 90) << "100 s left at 1 gem per 10 s";
    EXPECT_EQ(Sent(), R"(/BuildingService/FinishLevelUpInstantly {"Id":"tavern_1","Time":"1700000020"})");
    // Answers the finishing call only. The call of Build stays unanswered, so its 200 wood are not
    // reported.
    Reply(RecordReply("tavern_1", "TAVERN", 1, 0));
    EXPECT_EQ(ResourceRecords().back(), "Substraction Build Tavern 10 gems");
    EXPECT_TRUE(syncErrors.empty());
}

// A failed reply does not undo the local operation, and the cases need that: the construction
// started by the first is what the second cancels. The level in the first message is the number
// passed to Build, not the level being built.
TEST_F(BuildingSystemTest, AFailedCallIsReportedToAnalyticsOnly) {
    struct Case {
        std::function<int()> run;
        const char* name;
        const char* message;
    } cases[] = {
        {[&] { return system->Build("tavern_1", 0, true); }, "BUILDING_BUILD_FAILED",
         "Failed to upgrade building tavern_1(TAVERN) to level 0 with error code 216"},
        {[&] { return system->CancelBuild("tavern_1"); }, "BUILDING_CANCEL_FAILED",
         "Failed to cancel construction of building tavern_1(TAVERN) with error code 216"},
        {[&] { return system->BoostProduction("MAIN_BUILDING"); }, "BUILDING_BOOST_FAILED",
         "Failed to boost production of building MAIN_BUILDING(MAIN_BUILDING) with error code 216"},
        {[&] { return system->ProduceAndCollectResources("tavern_1") * 0 + 200; }, "BUILDING_COLLECT_FAILED",
         "Failed to collect resources from building tavern_1(TAVERN) with error code 216"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.run(), ErrorCodes::BuildingsNone);
        Reply(R"({"result":2,"errorCode":216})");
        ASSERT_FALSE(analytics->errors.empty());
        EXPECT_EQ(analytics->errors.back().Name, c.name);
        EXPECT_EQ(analytics->errors.back().Message, c.message);
        EXPECT_EQ(analytics->errors.back().Severity, kernel::ErrorEvent::ESeverity::Error);
    }
    // A failed call is not compared with the local state and its spending is not reported, so both
    // lists stay empty.
    EXPECT_TRUE(syncErrors.empty());
    EXPECT_TRUE(analytics->resources.empty());
}

TEST_F(BuildingSystemTest, CollectingProducesByTheTemplatesVariantAndLeavesTheAccountToTheReply) {
    // At 3600 an hour one gold is made each second, so 60 s give 60, which fits the tavern's
    // storage of 100.
    AdvanceSeconds(60);
    EXPECT_EQ(system->CollectResources("tavern_1"), 60) << "3600 an hour, into its own store";
    EXPECT_EQ(Sent(), R"(/BuildingService/Collect {"Id":"tavern_1","Time":"1700000060"})");
    EXPECT_EQ(Amount("gold"), 0);
    // The gold reaches the account through the player section of the reply; collecting alone left
    // it at 0.
    Reply(R"({"result":1,"errorCode":200,"player":{"resources":{"gold":60}}})");
    EXPECT_EQ(Amount("gold"), 60);
    EXPECT_EQ(ResourceRecords(), Strings{"Addition Collect TAVERN 60 gold"});

    // The mill produces into the wallet, up to its storage less what the wallet holds.
    ASSERT_EQ(system->Create("mill_1", "MILL", true), ErrorCodes::BuildingsNone);
    account->SetResources({{"gems", 100}, {"wood", 450}, {"gold", 0}, {"time", 0}});
    // An hour would make 3600 wood, but the storage of 500 less the 450 in the wallet leaves room
    // for 50.
    AdvanceSeconds(3600);
    EXPECT_EQ(system->ProduceAndCollectResources("mill_1"), 50);
    ASSERT_GE(engine->calls.size(), 2u);
    // Two calls are sent, and producing has to come before collecting.
    EXPECT_EQ(engine->calls[engine->calls.size() - 2]->command(), "/BuildingService/Produce");
    EXPECT_EQ(engine->calls.back()->command(), "/BuildingService/Collect");
}

// Level 0 of the tavern boosts for 5 gems and 30 s, so 95 of 100 gems are left. The reply has to
// show the boosted flag as well, since the local record has it set.
TEST_F(BuildingSystemTest, BoostChargesItsCostAlwaysAndChecksTheBoost) {
    EXPECT_EQ(system->BoostProduction("tavern_1"), ErrorCodes::BuildingsNone);
    EXPECT_EQ(Amount("gems"), 95);
    EXPECT_EQ(Sent(), R"(/BuildingService/Boost {"Id":"tavern_1","Time":"1700000000"})");
    EXPECT_EQ(system->CalculateRemainingBoostTime("tavern_1"), 30);
    Reply(RecordReply("tavern_1", "TAVERN", 0, 0, 1));
    EXPECT_EQ(ResourceRecords(), Strings{"Substraction Boost BOOST-Tavern 5 gems"});
    EXPECT_TRUE(syncErrors.empty());
}

TEST_F(BuildingSystemTest, QueriesOfIdsCapacitiesAndPrices) {
    // rfind from position 0 returning 0 means that the text starts with this prefix. The part
    // after the dash is left open on purpose, so the test does not depend on it.
    EXPECT_EQ(system->GetNewBuildingId("TAVERN").rfind("ID1700000000-", 0), 0u);
    // Capacities come from the resource definitions: the tavern's own storage of 100 does not
    // raise the gold limit above 1000. A resource with no definition has a capacity of 0.
    EXPECT_EQ(system->GetMaxCapacity("wood"), 150);
    EXPECT_EQ(system->GetMaxCapacity("gold"), 1000);
    EXPECT_EQ(system->GetMaxCapacity("stone"), 0);
    EXPECT_EQ(system->GetPremiumForResource("time", 100), 10);
    server::IBuildingSystem& pricing = *container->Resolve<server::IBuildingSystem>();
    // 55 s would cost 5.5 gems, and the price goes up to 6 so that a part of a gem is not given
    // away.
    EXPECT_EQ(pricing.GetPremiumForResource("time", 55), 6) << "rounded up";
    EXPECT_EQ(container->Resolve<modules::BuildingSystem>(), system) << "one for the container";
}

}  // namespace
