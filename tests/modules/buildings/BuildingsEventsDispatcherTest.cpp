/*
 * Drives the buildings events dispatcher through simulated frames and checks which created and
 * finished events reach the global bus. Each test changes buildings through the system or the
 * warehouse, lets Run advance the clock and tick the dispatcher, then compares the recorded
 * strings. Enable has to come before Run for events to appear, and its place relative to the
 * change decides what the dispatcher already knows.
 */
#include <gtest/gtest.h>

#include "BuildingSystemFixture.h"
#include "modules/buildings/BuildingsEventsDispatcher.h"
#include "server/protocol/ErrorCodes.h"

using server::ErrorCodes;

namespace {

class BuildingsEventsDispatcherTest : public modulestest::BuildingSystemFixture {
protected:
    BuildingsEventsDispatcherTest() {
        modules::DIBuildingsEventsDispatcher().InstallBindings(*container);
        dispatcher = container->Resolve<modules::BuildingsEventsDispatcher>();
        // Runs before the handlers subscribe, so anything published during start-up would not land
        // in `events`.
        container->Resolve<kernel::IInitializable>()->Initialize();
        bus->SubscribeToGlobalBus<modules::BuildingCreatedEvent, &BuildingsEventsDispatcherTest::OnCreated>(this);
        bus->SubscribeToGlobalBus<modules::BuildingFinishedEvent, &BuildingsEventsDispatcherTest::OnFinished>(this);
    }
    // Mirrors the two subscriptions, since the bus was given `this` and the fixture object is
    // about to go away.
    ~BuildingsEventsDispatcherTest() override {
        bus->UnSubscribeFromGlobalBus<modules::BuildingCreatedEvent, &BuildingsEventsDispatcherTest::OnCreated>(this);
        bus->UnSubscribeFromGlobalBus<modules::BuildingFinishedEvent, &BuildingsEventsDispatcherTest::OnFinished>(
            this);
    }

public:
    // Kind and id go into one string, so a single vector comparison checks type, building, order
    // and count.
    void OnCreated(const modules::BuildingCreatedEvent& e) { events.push_back("created " + e.building->Id()); }
    void OnFinished(const modules::BuildingFinishedEvent& e) { events.push_back("finished " + e.building->Id()); }

protected:
    // Frames of a quarter second, the server clock moving with them; the
    // container ticks the dispatcher as it does every frame.
    void Run(double seconds) {
        auto tickable = container->Resolve<kernel::ITickable>();
        // The clock moves before the tick, so each tick sees the new time. Run(2) makes 8 frames,
        // and 0.25 adds up without rounding error.
        for (double t = 0; t < seconds; t += 0.25) {
            AdvanceSeconds(0.25);
            dispatcher->Tick(0.25f);
        }
    }

    std::shared_ptr<modules::BuildingsEventsDispatcher> dispatcher;
    std::vector<std::string> events;
};

TEST_F(BuildingsEventsDispatcherTest, NothingIsPublishedWhileDisabled) {
    ASSERT_EQ(system->Create("tavern_2", "TAVERN", true), ErrorCodes::BuildingsNone);
    Run(300);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(engine->calls.size(), 1u) << "no completion either";
}

TEST_F(BuildingsEventsDispatcherTest, ABuildingRegisteredAfterStartUpIsAnnouncedOnce) {
    dispatcher->Enable();
    Run(2);
    EXPECT_TRUE(events.empty()) << "the buildings of the start-up are known";
    ASSERT_EQ(system->CreateInstantly("tavern_2", "TAVERN", true), ErrorCodes::BuildingsNone);
    Run(5);
    EXPECT_EQ(events, std::vector<std::string>{"created tavern_2"});
}

TEST_F(BuildingsEventsDispatcherTest, AnInstantCompletionBetweenChecksIsAnnouncedOnce) {
    // The construction starts before Enable, so it is already running at the first check.
    ASSERT_EQ(system->Build("tavern_1", 0, true), ErrorCodes::BuildingsNone);
    dispatcher->Enable();
    Run(2);
    ASSERT_EQ(system->FinishBuildInstantly("tavern_1", true), ErrorCodes::BuildingsNone);
    Run(5);
    EXPECT_EQ(events, std::vector<std::string>{"finished tavern_1"});
}

TEST_F(BuildingsEventsDispatcherTest, ADueConstructionIsCompletedThroughTheSystemAtTheFirstCheckAfterItsEnd) {
    ASSERT_EQ(system->Build("tavern_1", 0, true), ErrorCodes::BuildingsNone);  // 120 s
    dispatcher->Enable();
    // Stops 2 s short of the 120 s; the next 4 s reach 122, which leaves room for a check that
    // does not fall on every frame.
    Run(118);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(BuildingOf("tavern_1")->IsBuilding());
    Run(4);
    EXPECT_EQ(events, std::vector<std::string>{"finished tavern_1"});
    EXPECT_EQ(BuildingOf("tavern_1")->Level(), 1);
    EXPECT_EQ(engine->calls.back()->command(), "/BuildingService/FinishLevelUp");
    Run(10);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(BuildingsEventsDispatcherTest, ARemovedBuildingPublishesNothing) {
    ASSERT_EQ(system->Build("tavern_1", 0, true), ErrorCodes::BuildingsNone);
    dispatcher->Enable();
    Run(2);
    // Removed at 2 s, and the run then goes well past the 120 s end, so a completion still pending
    // for the lost building would show.
    buildingWarehouse->Unregister("tavern_1");
    Run(200);
    EXPECT_TRUE(events.empty());
}

}  // namespace
