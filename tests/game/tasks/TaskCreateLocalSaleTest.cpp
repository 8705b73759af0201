/*
 * Checks which sale the task puts into the player state and the sales warehouse on a start.
 * Outside event mode it walks a tier's list of sale ids, guided by an index and a start date kept
 * in the preferences, and passes over the sales the player already holds. In event mode it leaves
 * that rotation alone and makes the event's sale with the event's own dates. The tests set the
 * preferences, the held sales and the clock first, call DoStart, and then compare the record, the
 * warehouse and the stored index.
 */
#include "game/tasks/TaskCreateLocalSale.h"

#include <gtest/gtest.h>

#include "GameFakes.h"
#include "TestSupport.h"
#include "data/DataWarehouse.h"
#include "data/GameDynamicModel.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/GameStaticModel.h"

namespace {

using namespace gametest;
using corebase::SaleDynamicModel;

constexpr int kDay = 86400;
// Taking off the remainder of 28800 leaves 1799971200, a multiple of kDay. kNow is 15 hours later,
// so a start time of midnight cannot be mistaken for the current time.
constexpr int kToday = 1'800'000'000 - 1'800'000'000 % kDay;  // 00:00 UTC
constexpr int kNow = kToday + 15 * 3600;

// Hands back the very record it was given, so a test can check that the warehouse's sale and the
// player state share one SaleDynamicModel and not two equal ones.
struct TestSale : corebase::ISale {
    std::shared_ptr<SaleDynamicModel> record;
    void AssociateWith(std::shared_ptr<SaleDynamicModel> r) override { record = std::move(r); }
    std::shared_ptr<SaleDynamicModel> Data() const override { return record; }
};

struct TestSaleFactory : corebase::IFactory<corebase::ISale> {
    std::shared_ptr<corebase::ISale> Create() override { return std::make_shared<TestSale>(); }
};

// The product and description are derived from the id so that a check can rebuild them: A gives
// com.orchard.A and A_DESC.
std::shared_ptr<SaleStaticModel> StaticSale(const std::string& id, bool onlyEvent = false) {
    auto s = std::make_shared<SaleStaticModel>();
    s->id = id;
    s->in_app = "com.orchard." + id;
    s->sale_description = id + "_DESC";
    s->only_event = onlyEvent;
    return s;
}

class TaskCreateLocalSaleTest : public testsupport::EngineFixture {
protected:
    // The members below are initialised before this body runs, so it can use them. The event
    // system receives plain pointers to data and clock, which the fixture's shared pointers keep
    // alive. HARVEST starts a day before today's midnight and ends five days after it, so it is
    // running at kNow.
    TaskCreateLocalSaleTest() {
        for (const char* id : {"A", "B", "C", "SALE_EVENT"}) data->sales.emplace(id, StaticSale(id, std::string(id) == "SALE_EVENT"));
        auto tier = std::make_shared<SaleTierStaticModel>();
        tier->id = "QEVS_SALE_TIER_2";
        tier->sales = {"A", "B", "C"};
        data->saleTiers.emplace(tier->id, tier);
        auto event = std::make_shared<IdleEventStaticModel>();
        event->id = "HARVEST";
        event->start_date = std::chrono::system_clock::time_point(std::chrono::seconds(kToday - kDay));
        event->end_date = std::chrono::system_clock::time_point(std::chrono::seconds(kToday + 5 * kDay));
        data->events.emplace(event->id, event);

        clock->now = kNow;
        IdleEventSystem::Collaborators c;
        c.gameStaticModel = data.get();
        c.serverTime = clock.get();
        events->Setup(c);

        task = engine.CreateScene("S")->CreateRoot("Sale")->AddComponent<TaskCreateLocalSale>();
        task->gameStaticModel = data;
        task->dynamicModel = dynamic;
        task->serverTime = clock;
        task->salesWarehouse = warehouse;
        task->saleFactory = std::make_shared<TestSaleFactory>();
        task->idleEventSystem = events;
        task->preferences = preferences;
    }

    // The two keys are what the rotation remembers from one start to the next; they must match the
    // ones the task reads.
    void Store(int index, int start) {
        preferences->SetInt("LastSaleIndex", index);
        preferences->SetInt("LastSaleStartDate", start);
    }
    // Adds the record to the player state only. The warehouse is not touched, which is why a test
    // where every sale is held still expects a count of 0 there.
    void Hold(const std::string& id) {
        auto record = std::make_shared<SaleDynamicModel>();
        record->id = id;
        dynamic->SetSale(id, record);
    }
    // The sale ids of the player state, in order.
    std::vector<std::string> Sales() const { return dynamic->Sales(); }

    std::shared_ptr<GameStaticModel> data = std::make_shared<GameStaticModel>();
    std::shared_ptr<corebase::GameDynamicModel<>> dynamic = std::make_shared<corebase::GameDynamicModel<>>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<corebase::DataWarehouse<corebase::ISale>> warehouse =
        std::make_shared<corebase::DataWarehouse<corebase::ISale>>("SalesWarehouse");
    std::shared_ptr<FakePreferences> preferences = std::make_shared<FakePreferences>();
    std::shared_ptr<IdleEventSystem> events = std::make_shared<IdleEventSystem>();
    TaskCreateLocalSale* task = nullptr;
};

// With the list A, B, C and index 1 from yesterday, the task moves to 2 and makes C; if C is held
// it wraps to 0 and makes A. A sale that stays keeps its stored start, kToday + 60, while one
// reached by moving on starts at midnight, not at kNow.
TEST_F(TaskCreateLocalSaleTest, TheRotationMovesByTheDayAndPastTheSalesThePlayerHolds) {
    struct Case {
        const char* name;
        int index, start;
        std::vector<std::string> held;
        int expectedIndex;
        const char* created;
        int createdStart;
    } cases[] = {
        {"yesterday's sale: the next one", 1, kToday - kDay, {}, 2, "C", kToday},
        {"yesterday's, the next one held: on to the first", 1, kToday - kDay, {"C"}, 0, "A", kToday},
        {"today's sale stays", 1, kToday + 60, {}, 1, "B", kToday + 60},
        {"today's sale held: the next one from midnight", 1, kToday, {"B"}, 2, "C", kToday},
        {"first start", -1, -1, {}, 0, "A", kToday},
        {"an index past the list", 7, kToday, {}, 2, "C", kToday},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, so the sale made by the previous case must go or it would
        // count as held in this one.
        dynamic->Clear();
        warehouse->Clear();
        Store(c.index, c.start);
        for (const auto& id : c.held) Hold(id);
        task->DoStart();
        EXPECT_TRUE(task->completed);
        EXPECT_EQ(task->lastSaleIndex(), c.expectedIndex);
        auto record = dynamic->GetSale(c.created);
        // Ends the whole test on null, because the lines below read through the pointer.
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->in_app, std::string("com.orchard.") + c.created);
        EXPECT_EQ(record->sale_description, std::string(c.created) + "_DESC");
        EXPECT_EQ(record->start_time, c.createdStart);
        EXPECT_EQ(record->end_time, c.createdStart + kDay);
        auto sale = warehouse->Find(std::string(c.created));
        ASSERT_NE(sale, nullptr);
        EXPECT_EQ(sale->Data(), record);
        EXPECT_EQ(Sales().size(), c.held.size() + 1);
    }
}

TEST_F(TaskCreateLocalSaleTest, WhenThePlayerHoldsEverySaleTheSearchStopsAfterOneTurnAndMakesNone) {
    platform::CapturingLogSink logSink;
    for (const char* id : {"A", "B", "C"}) Hold(id);
    // Going on from index 1, the search meets C, A and B, all of them held, and has to give up
    // there instead of circling for ever.
    Store(1, kToday - kDay);
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_EQ(Sales().size(), 3u);
    EXPECT_EQ(warehouse->Count(), 0);
    EXPECT_TRUE(logSink.Contains(platform::LogLevel::Warning,
                             "#Sales# the player holds every sale of QEVS_SALE_TIER_2; no local sale today"));
}

TEST_F(TaskCreateLocalSaleTest, ARotationSaleMissingFromTheDataIsMadeWithTheIdDash) {
    // Index 0 from yesterday moves on to 1, which is GONE, an id that data->sales does not have.
    data->saleTiers.at("QEVS_SALE_TIER_2")->sales = {"A", "GONE"};
    Store(0, kToday - kDay);
    task->DoStart();
    auto record = dynamic->GetSale("-");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->in_app, "");
    EXPECT_EQ(record->start_time, kToday);
}

TEST_F(TaskCreateLocalSaleTest, WithoutTheTierNothingIsMadeAndTheTaskCompletes) {
    data->saleTiers.clear();
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_TRUE(Sales().empty());
    EXPECT_EQ(task->lastSaleIndex(), -1);
}

TEST_F(TaskCreateLocalSaleTest, InEventModeOnlyTheEventSaleIsMadeWithTheEventsDatesAndNeverTwice) {
    // The mode has to be active before DoStart; otherwise the task would take the rotation's path
    // and make one of A, B and C.
    events->EnterIdleEventMode();
    events->Initialize();
    ASSERT_TRUE(events->IsIdleEventModeActive());
    task->DoStart();
    EXPECT_EQ(Sales(), std::vector<std::string>{"SALE_EVENT"});
    auto record = dynamic->GetSale("SALE_EVENT");
    EXPECT_EQ(record->start_time, kToday - kDay);
    EXPECT_EQ(record->end_time, kToday + 5 * kDay);
    EXPECT_TRUE(record->only_event);
    EXPECT_EQ(warehouse->Find(std::string("SALE_EVENT"))->Data(), record);
    EXPECT_EQ(task->lastSaleIndex(), -1) << "the rotation is left alone";

    // Made after the first run, so it catches only what the second one logs.
    platform::CapturingLogSink logSink;
    task->DoStart();
    EXPECT_EQ(dynamic->GetSale("SALE_EVENT"), record) << "the record held stays";
    EXPECT_EQ(warehouse->Count(), 1);
    EXPECT_FALSE(logSink.Contains(platform::LogLevel::Warning, "is already in warehouse"));
}

TEST_F(TaskCreateLocalSaleTest, InEventModeWithoutTheEventSaleOrARunningEventNothingIsMade) {
    events->EnterIdleEventMode();
    events->Initialize();
    data->sales.erase("SALE_EVENT");
    task->DoStart();
    EXPECT_TRUE(Sales().empty());
    data->sales.emplace("SALE_EVENT", StaticSale("SALE_EVENT", true));
    // One day past the end of HARVEST. The event sale is back in the data, so this time the empty
    // result is due to the date alone.
    clock->now = kToday + 6 * kDay;
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_TRUE(Sales().empty());
}

}  // namespace
