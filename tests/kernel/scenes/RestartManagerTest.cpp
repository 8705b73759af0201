/*
 * Drives a restart manager through sync errors, direct calls, pause and resume, and the stock
 * tasks, and counts how often its restart list really runs. A restart only starts that list, whose
 * single task does its work a frame later, so the tests step the engine before they count. Time
 * away is measured on a server clock that moves only when a test changes it, independent of the
 * engine's frames.
 */
#include "kernel/scenes/RestartManager.h"

#include "kernel/tasks/StockTasks.h"

#include "KernelTestSupport.h"
#include "platform/scene/Scene.h"

using namespace kernel;
using platform::LogLevel;

namespace {

struct FakeServerClock : ITimeProvider {
    int32_t now = 1'000'000;
    int32_t Time() const override { return now; }
};

// Completes inside DoStart, so the restart list never waits on it and starts equals the number of
// restarts that got as far as running tasks.
struct CountingTask : Task {
    int starts = 0;
    void DoStart() override {
        ++starts;
        Complete();
    }
};

class RestartManagerTest : public testsupport::KernelFixture {
protected:
    void SetUp() override {
        kernelSettings->maxMinimizedDuration = 60;
        // Both bindings have to be in the container before the Inject calls below, which take
        // their dependencies from it.
        container->BindInstance(kernelSettings);
        container->BindInstance<ITimeProvider>(clock);
        auto* scene = engine.CreateScene("Restart");
        auto* root = scene->CreateRoot("RestartManager");
        auto* list = root->CreateChild("RestartTasks");
        restartList = list->AddComponent<TaskManager>();
        restartList->Inject(*container);
        // The list finds its tasks among the direct children of this object, so the counting task
        // has to sit right under it.
        restartList->taskContainer = list->CreateChild("List");
        task = restartList->taskContainer->CreateChild("Count")->AddComponent<CountingTask>();
        task->Inject(*container);
        manager = root->AddComponent<RestartManager>();
        manager->restartTasks = restartList;
        manager->Inject(*container);
        manager->OnInject();
    }
    // Steps one frame before reading the count, because a started list runs its tasks in a later
    // frame. Each call therefore also moves engine time on by a frame.
    int Restarts() {
        Step();
        return task->starts;
    }
    std::shared_ptr<KernelSettings> kernelSettings = std::make_shared<KernelSettings>();
    std::shared_ptr<FakeServerClock> clock = std::make_shared<FakeServerClock>();
    TaskManager* restartList = nullptr;
    CountingTask* task = nullptr;
    RestartManager* manager = nullptr;
};

}  // namespace

TEST_F(RestartManagerTest, SwitchesAtStart) {
    EXPECT_FALSE(manager->isMinimizedCheckDisabled);
    EXPECT_TRUE(manager->isInactivityCheckDisabled());
    EXPECT_FALSE(manager->didRestart());
}

TEST_F(RestartManagerTest, SyncErrorOnTheGlobalBusRestartsWithAnErrorLine) {
    bus->Notify(SyncErrorEvent{});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sync Error event received"));
    EXPECT_EQ(Restarts(), 1);
    // Two in one frame start the list twice; the task runs once per last start.
    bus->Notify(SyncErrorEvent{});
    bus->Notify(SyncErrorEvent{});
    // One line from the first event plus two from this pair: each event is logged, although the
    // pair adds only one run of the task.
    EXPECT_EQ(log.Count(LogLevel::Error, "Sync Error event received"), 3u);
    EXPECT_EQ(Restarts(), 2);
}

TEST_F(RestartManagerTest, RestartTurnsTheMinimisedCheckBackOnAndTheInactivityCheckOff) {
    // Both switches are first set to the opposite of what Restart leaves behind, so each check
    // below proves a change.
    manager->isMinimizedCheckDisabled = true;
    manager->SetInactivityCheckDisabled(false);
    manager->Restart();
    EXPECT_FALSE(manager->isMinimizedCheckDisabled);
    EXPECT_TRUE(manager->isInactivityCheckDisabled());
}

TEST_F(RestartManagerTest, ResumeAfterTheLimitOnTheServerClockRestarts) {
    struct Case {
        int away;
        bool checkDisabled;
        bool restarts;
    } cases[] = {
        {60, false, true},    // exactly the limit
        {59, false, false},   // one second less
        {3600, true, false},  // a purchase dialog is open
    };
    // A running total, because the rows share one manager and one task whose count is not reset
    // between them.
    int expected = 0;
    for (const auto& c : cases) {
        manager->isMinimizedCheckDisabled = c.checkDisabled;
        engine.SetApplicationPaused(true);
        // The first row ends with didRestart true, so in the second row this also shows that the
        // flag does not carry over into the next pause.
        EXPECT_FALSE(manager->didRestart());
        clock->now += c.away;
        // Five frames are less than a tenth of a second of engine time, so only the server clock
        // can bring the time away up to the limit of 60.
        Step(5);
        engine.SetApplicationPaused(false);
        EXPECT_EQ(manager->didRestart(), c.restarts) << c.away;
        if (c.restarts) ++expected;
        EXPECT_EQ(Restarts(), expected) << c.away;
        if (!c.restarts) {
            // A resume without a restart counts as a touch. Restarts() has stepped one frame since
            // then, so the touch time lies 1/60 s behind the engine's time.
            EXPECT_NEAR(manager->lastTouchTime(), engine.time() - 1.0 / 60, 1e-4);
        }
    }
}

TEST_F(RestartManagerTest, ResumeBeforeAnyPauseNeverRestarts) {
    // Far beyond the limit of 60, but with no recorded pause there is nothing to measure the time
    // away from.
    clock->now += 100000;
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(manager->didRestart());
    EXPECT_EQ(Restarts(), 0);
}

TEST_F(RestartManagerTest, WithoutAServerClockPausesAreIgnored) {
    // With no clock the pause time stays empty, so the resume has no start to compare with even
    // after 1000 seconds.
    manager->serverTime.reset();
    engine.SetApplicationPaused(true);
    clock->now += 1000;
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(manager->pauseTime().has_value());
    EXPECT_EQ(Restarts(), 0);
}

TEST_F(RestartManagerTest, DestroyUnsubscribesFromTheGlobalBus) {
    // The manager pointer dangles after this, so the rest of the test uses only the bus and the
    // log.
    engine.DestroyImmediate(manager->gameObject());
    bus->Notify(SyncErrorEvent{});
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Sync Error event received"));
}

TEST_F(RestartManagerTest, StockTasksReachTheRestartManagerBoundInTheContainer) {
    // The engine owns the component, so the shared pointer gets a deleter that does nothing; a
    // normal one would delete it a second time.
    container->BindInstance(std::shared_ptr<RestartManager>(manager, [](RestartManager*) {}));
    auto* object = engine.GetActiveScene()->CreateRoot("Tasks");
    auto* enable = object->AddComponent<TaskEnableInactivityCheck>();
    auto* restart = object->AddComponent<TaskRestart>();
    enable->Inject(*container);
    restart->Inject(*container);
    enable->DoStart();
    EXPECT_FALSE(manager->isInactivityCheckDisabled());
    restart->DoStart();
    // The restart task goes through the manager's Restart, which undoes what the enabling task did
    // just before.
    EXPECT_TRUE(manager->isInactivityCheckDisabled());
    EXPECT_EQ(Restarts(), 1);
}
