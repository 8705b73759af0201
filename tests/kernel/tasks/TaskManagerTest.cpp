/*
 * Checks how a task manager starts the tasks below its container object, makes them wait for their
 * dependencies, and reports when booting is done. StartTasks only sets up the waits; the work
 * happens in later frames, at a check interval taken from the settings. Booting ends when the boot
 * tasks are completed, which is announced on the bus between a start and an end event. StopTasks
 * resets the tasks so that the same manager can run them again.
 */
#include "kernel/tasks/TaskManager.h"

#include <string>
#include <vector>

#include "KernelTestSupport.h"
#include "platform/scene/Scene.h"

using namespace kernel;
using platform::LogLevel;

namespace {

// Counts its work; completes in DoStart unless told to hold.
struct ProbeTask : Task {
    int starts = 0;
    int completes = 0;
    int stops = 0;
    // Stays at -1 while the task has not been started.
    long long startedFrame = -1;
    // When set, the task stays open after DoStart until the test calls Complete() itself.
    bool hold = false;
    void DoStart() override {
        ++starts;
        startedFrame = platform::Engine::Current().frameCount();
        if (!hold) Complete();
    }
    void DoStop() override { ++stops; }
    void Complete() override {
        // Counts before handing over to the base class, which marks the task as completed. The
        // count shows whether the manager goes through the virtual call.
        ++completes;
        Task::Complete();
    }
};

class TaskManagerTest : public testsupport::KernelFixture {
protected:
    void SetUp() override {
        scene = engine.CreateScene("Tasks");
        auto* root = scene->CreateRoot("Manager");
        manager = root->AddComponent<TaskManager>();
        manager->Inject(*container);
        manager->taskContainer = root->CreateChild("Tasks");
    }
    // Builds a probe as a direct child of the container, where the manager looks for tasks. Tasks
    // are boot tasks unless told otherwise, and dependencies have to be created first because they
    // are passed as pointers.
    ProbeTask* Add(const std::string& name, bool isBoot = true, std::vector<Task*> deps = {}) {
        auto* t = manager->taskContainer->CreateChild(name)->AddComponent<ProbeTask>();
        t->Inject(*container);
        t->isBoot = isBoot;
        for (auto* d : deps) t->dependencies.emplace_back(d);
        return t;
    }
    platform::Scene* scene = nullptr;
    TaskManager* manager = nullptr;
};

}  // namespace

TEST_F(TaskManagerTest, TaskWithoutDependenciesRunsOneIntervalAfterStartNeverInTheSameFrame) {
    auto* a = Add("A");
    manager->StartTasks();
    // StartTasks never runs work itself, so the caller can finish its own setup in the same frame.
    EXPECT_EQ(a->starts, 0);
    Step();
    EXPECT_EQ(a->starts, 1);
    EXPECT_TRUE(a->completed);
    EXPECT_FLOAT_EQ(a->valueProgress, 1);
}

TEST_F(TaskManagerTest, DependenciesArePolledEveryInterval) {
    taskSettings->checkCompletedTaskInterval = 0.05f;  // three frames
    auto* a = Add("A");
    a->hold = true;
    auto* b = Add("B", true, {a});
    manager->StartTasks();
    Step(3);
    EXPECT_EQ(a->starts, 1);
    a->Complete();  // completes between two checks of B
    // B is checked in frames 3 and 6. A completed just after frame 3, so B is still waiting in
    // frame 5 and starts in frame 6.
    Step(2);
    EXPECT_EQ(b->starts, 0);
    Step(1);
    EXPECT_EQ(b->starts, 1);
}

TEST_F(TaskManagerTest, ChainCompletesInOneIntervalPerLevel) {
    auto* a = Add("A");
    auto* b = Add("B", true, {a});
    auto* c = Add("C", true, {b});
    manager->StartTasks();
    // A runs in frame 1, B in frame 2 and C in frame 3, so after two frames only C is left.
    Step(2);
    EXPECT_TRUE(b->completed);
    EXPECT_FALSE(c->completed);
    Step();
    EXPECT_TRUE(c->completed);
    EXPECT_EQ(c->startedFrame, 3);
}

TEST_F(TaskManagerTest, BootCompletionWaitsOnlyForBootTasks) {
    testsupport::BusSpy spy(*bus);
    auto* slow = Add("Slow", false);
    slow->hold = true;
    manager->StartTasks();
    EXPECT_FALSE(manager->bootCompleted());
    Step();
    // There is no boot task at all here, so the boot wait ends after one frame while the slow task
    // is still open.
    EXPECT_TRUE(manager->bootCompleted());
    EXPECT_FALSE(slow->completed);
    EXPECT_EQ(spy.events, (std::vector<std::string>{"LoadingStart", "LoadingEnd"}));
    EXPECT_EQ(spy.ends[0].scene, "Tasks");  // the active scene
}

TEST_F(TaskManagerTest, BootTaskThatNeverCompletesKeepsTheManagerWaiting) {
    testsupport::BusSpy spy(*bus);
    Add("Stuck")->hold = true;
    manager->StartTasks();
    // Two seconds of frames pass without a timeout ending the wait.
    Step(120);
    EXPECT_FALSE(manager->bootCompleted());
    EXPECT_EQ(spy.events, (std::vector<std::string>{"LoadingStart"}));
}

TEST_F(TaskManagerTest, LoadingEndCarriesTimesAndTheActiveScene) {
    engine.SetActiveScene(scene);
    testsupport::BusSpy spy(*bus);
    // Moves the start time away from zero; otherwise the duration and the end time would be equal
    // and a mix-up would go unnoticed.
    Step(10);
    Add("A");
    manager->StartTasks();
    Step(2);
    ASSERT_EQ(spy.ends.size(), 1u);
    EXPECT_EQ(spy.ends[0].scene, "Tasks");
    EXPECT_NEAR(spy.ends[0].delta, spy.ends[0].endTime - manager->startTime, 1e-5);
    EXPECT_GT(spy.ends[0].delta, 0);
}

TEST_F(TaskManagerTest, DontRunAgainStillWaitsForDependenciesThenCompletesWithoutWork) {
    taskSettings->checkCompletedTaskInterval = 0.05f;
    auto* dep = Add("Dep");
    auto* once = Add("Once", true, {dep});
    manager->StartTasks();
    // With three frames per interval Dep completes in frame 3 and Once in frame 6.
    Step(6);
    ASSERT_EQ(once->starts, 1);
    once->dontRunAgain = true;
    // Stopping clears the completed flags, so the dependency has to complete anew before Once may
    // follow.
    manager->StopTasks();
    manager->StartTasks();
    Step(3);
    EXPECT_FALSE(once->completed);  // its dependency completes only now
    Step(3);
    EXPECT_TRUE(once->completed);
    EXPECT_EQ(once->starts, 1);
    // Two completions against one start: in the second round the manager skips DoStart but still
    // calls Complete().
    EXPECT_EQ(once->completes, 2);  // the overridden Complete still runs
}

TEST_F(TaskManagerTest, StopThenStartResetsAndRunsEveryTaskAgain) {
    auto* a = Add("A");
    manager->StartTasks();
    Step();
    manager->StopTasks();
    EXPECT_FALSE(a->completed);
    EXPECT_FLOAT_EQ(a->valueProgress, 0);
    EXPECT_TRUE(manager->bootCompleted());  // StopTasks keeps it
    manager->StartTasks();
    // The boot flag left over from the last round is cleared by the new start, not by the stop.
    EXPECT_FALSE(manager->bootCompleted());
    Step();
    EXPECT_EQ(a->starts, 2);
}

TEST_F(TaskManagerTest, TwoStartsWithoutStopRunTwoBootWaits) {
    testsupport::BusSpy spy(*bus);
    Add("A");
    manager->StartTasks();
    manager->StartTasks();
    Step(2);
    // The second start does not cancel the first boot wait, so each start gets an end event of its
    // own. A listener has to cope with such pairs.
    EXPECT_EQ(spy.events, (std::vector<std::string>{"LoadingStart", "LoadingStart", "LoadingEnd", "LoadingEnd"}));
}

TEST_F(TaskManagerTest, BootProgressCountsCompletedTasksAtTheirFullWeight) {
    auto* a = Add("A");
    auto* b = Add("B");
    b->hold = true;
    Add("NotBoot", false)->hold = true;
    manager->StartTasks();
    EXPECT_FLOAT_EQ(manager->GetBootProgress(), 0);
    Step();
    // One of two boot tasks is done. The third task is not a boot task; counting it would give a
    // third.
    EXPECT_FLOAT_EQ(manager->GetBootProgress(), 0.5f);
    b->Complete();
    // The value is worked out on each call, so the completion shows at once without a step.
    EXPECT_FLOAT_EQ(manager->GetBootProgress(), 1);

    a->valueMaxProgress = 3;  // weights other than 1 still reach 1
    // A completed task counts with its maximum on both sides: (3 + 1) / (3 + 1) is 1. Counting A's
    // progress of 1 against its weight of 3 would give 2 / 4.
    EXPECT_FLOAT_EQ(manager->GetBootProgress(), 1);
    (void)a;
}

TEST_F(TaskManagerTest, ChildWithoutATaskIsSkippedAndGrandchildrenAreNotLookedAt) {
    manager->taskContainer->CreateChild("Empty");
    auto* holder = manager->taskContainer->CreateChild("Holder");
    auto* nested = holder->CreateChild("Nested")->AddComponent<ProbeTask>();
    auto* a = Add("A");
    manager->StartTasks();
    Step();
    // Only the direct child that carries a task is listed; the empty child and the holder leave no
    // null entries.
    ASSERT_EQ(manager->tasks.size(), 1u);
    EXPECT_EQ(manager->tasks[0].Get(), a);
    EXPECT_EQ(nested->starts, 0);
}

TEST_F(TaskManagerTest, TaskLogsAreWrittenOnlyWhenEnabled) {
    Add("Quiet");
    manager->StartTasks();
    Step();
    EXPECT_TRUE(log.Lines(LogLevel::Info).empty());

    taskSettings->enableTaskLogs = true;
    // Started again without a stop, the task still runs a second time and now writes its lines.
    manager->StartTasks();
    Step();
    auto lines = log.Lines(LogLevel::Info);
    ASSERT_EQ(lines.size(), 2u);
    // The times in the lines vary, so only fixed parts are compared; rfind with position 0 tests
    // for a prefix.
    EXPECT_EQ(lines[0].rfind("#Task# Quiet started at ", 0), 0u);
    EXPECT_EQ(lines[1].rfind("#Task# Quiet;", 0), 0u);
    EXPECT_NE(lines[1].find(";True;"), std::string::npos);
}

TEST_F(TaskManagerTest, ErrorInDoStartEndsTheWaitAndLeavesTheTaskUncompleted) {
    struct Failing : Task {
        void DoStart() override { throw std::runtime_error("no luck"); }
    };
    auto* t = manager->taskContainer->CreateChild("Failing")->AddComponent<Failing>();
    t->isBoot = true;
    manager->StartTasks();
    // The exception does not escape from the step. It is logged, and since the task stays open the
    // boot wait goes on.
    Step(5);
    EXPECT_FALSE(t->completed);
    EXPECT_FALSE(manager->bootCompleted());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no luck"));
}
