/*
 * Checks the start-up step that finishes a switch into event mode. The test enters the mode, which
 * leaves the event system waiting for a restart, then runs the task and expects the wait to be
 * over, the mode to be Event and a test group to be stored.
 */
#include "game/tasks/TaskInitializeIdleEventSystem.h"

#include <gtest/gtest.h>

#include "GameFakes.h"
#include "TestSupport.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/GameStaticModel.h"

namespace {

using namespace gametest;

class TaskInitializeIdleEventSystemTest : public testsupport::EngineFixture {};

TEST_F(TaskInitializeIdleEventSystemTest, TheStartEndsAModeSwitchsWaitDrawsTheGroupAndCompletes) {
    GameStaticModel data;
    auto event = std::make_shared<IdleEventStaticModel>();
    event->id = "HARVEST";
    event->end_date = std::chrono::system_clock::time_point(std::chrono::seconds(2'000'000));
    data.events.emplace(event->id, event);
    FakeClock clock;
    FakePreferences preferences;
    auto events = std::make_shared<IdleEventSystem>();
    IdleEventSystem::Collaborators c;
    c.gameStaticModel = &data;
    c.serverTime = &clock;
    c.preferences = &preferences;
    events->Setup(c);
    events->EnterIdleEventMode();
    ASSERT_TRUE(events->isWaitingForRestart());

    kernel::DiContainer container;
    container.BindInstance(events);
    auto* task = engine.CreateScene("S")->CreateRoot("Init")->AddComponent<TaskInitializeIdleEventSystem>();
    // Injection must come before DoStart, as it supplies the task's event system.
    container.Inject(*task);
    ASSERT_EQ(task->idleEventSystem, events);
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_FALSE(events->isWaitingForRestart());
    EXPECT_EQ(events->GetCurrentMode(), SaveType::Event);
    // -1 is the fallback for a missing key, so another value proves that a group was written.
    EXPECT_NE(preferences.GetInt("TEST_AB_EVENTS", -1), -1);
}

}  // namespace
