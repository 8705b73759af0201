// The task manager self-tests catch what their scene would hide: a second
// cacheable task, and a task waiting on one that never runs.
#include "devtools/selftests/TaskManagerSelfTests.h"

#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "devtools/selftests/SelfTestRunner.h"

namespace devtools {
namespace {

// Runs the task manager self-tests in scenes written by the tests themselves, so that a task list
// can hold a fault. Each test must write scenes/TestTasks.json into its temporary content before
// calling RunIn, which names that scene and sets a limit of 2 seconds. The outcome comes back in
// the run, while what the tasks did is read from static members of the task components once the
// run is over.
SelfTestRun RunIn(const testsupport::TempContent& content, const std::string& test) {
    SelfTestRunner::Options options;
    options.contentRoot = content.root();
    options.registerComponents = orchard::RegisterAllComponents;
    return SelfTestRunner(options).Run({"TestTasks", test, 2});
}

// The first object of every scene here, giving it a context and the message bus. The tests join it
// with their own objects, whose text therefore begins with a comma.
constexpr const char* kContext = R"({"name": "SceneContext", "components": [{"type": "SceneContext"}, {"type": "DIMessageBusInstaller"}]})";

TEST(TaskManagerSelfTests, ASecondCacheableTaskFailsTheCacheableTest) {
    testsupport::TempContent content;
    // A and B are both of the cacheable type, which is the fault under test. C is of the default
    // type.
    content.Write("scenes/TestTasks.json", std::string(R"({"objects": [)") + kContext + R"(,
      {"name": "TestTaskManagerCacheable", "components": [{"type": "TaskManager", "taskContainer": "TestTaskManagerCacheable/List"}],
       "children": [{"name": "List", "children": [
         {"name": "A", "components": [{"type": "TestTaskCacheable", "isBoot": true}]},
         {"name": "B", "components": [{"type": "TestTaskCacheable", "isBoot": true}]},
         {"name": "C", "components": [{"type": "TestTaskCacheableDefault", "isBoot": true}]}]}]}]})");
    platform::CapturingLogSink log;
    SelfTestRun run = RunIn(content, "TestTaskManagerCacheable");
    EXPECT_EQ(run.result.outcome(), TestOutcome::Failed);
    // Both A and B ran, so the failure comes from the second run and not from tasks that did not
    // start.
    EXPECT_EQ(TestTaskCacheable::taskRuns, 2);
}

TEST(TaskManagerSelfTests, ABootThatNeverCompletesLeavesTheTestSilentUntilItsLimit) {
    testsupport::TempContent content;
    // Task 1 waits on a task outside the list, which never starts.
    content.Write("scenes/TestTasks.json", std::string(R"({"objects": [)") + kContext + R"(,
      {"name": "Outside", "components": [{"type": "TestTask", "taskId": 3}]},
      {"name": "TestTaskManager", "components": [{"type": "TaskManager", "taskContainer": "TestTaskManager/List"}],
       "children": [{"name": "List", "children": [
         {"name": "T0", "components": [{"type": "TestTask", "taskId": 0, "isBoot": true}]},
         {"name": "T1", "components": [{"type": "TestTask", "taskId": 1, "isBoot": true, "dependencies": ["Outside"]}]}]}]}]})");
    platform::CapturingLogSink log;
    SelfTestRun run = RunIn(content, "TestTaskManager");
    // The test reports nothing while the boot is pending, so the time limit is what ends the run.
    EXPECT_EQ(run.result.outcome(), TestOutcome::TimedOut);
    // T0 has no dependencies and finishes. T1 stays open because it waits on Outside, so the boot
    // as a whole cannot complete.
    EXPECT_TRUE(TestTask::taskCompleted[0]);
    EXPECT_FALSE(TestTask::taskCompleted[1]);
}

TEST(TaskManagerSelfTests, ATaskListWithoutOneOfTheFourIdsFailsTheTest) {
    testsupport::TempContent content;
    // The list holds ids 0 and 1 out of the four. T1 depends on a task inside the list, given by
    // its full path from the root object, so the boot is not held up as in the test above.
    content.Write("scenes/TestTasks.json", std::string(R"({"objects": [)") + kContext + R"(,
      {"name": "TestTaskManager", "components": [{"type": "TaskManager", "taskContainer": "TestTaskManager/List"}],
       "children": [{"name": "List", "children": [
         {"name": "T0", "components": [{"type": "TestTask", "taskId": 0, "isBoot": true}]},
         {"name": "T1", "components": [{"type": "TestTask", "taskId": 1, "isBoot": true, "dependencies": ["TestTaskManager/List/T0"]}]}]}]}]})");
    platform::CapturingLogSink log;
    // Failed and not TimedOut: the self-test reaches its checks and finds the ids missing.
    EXPECT_EQ(RunIn(content, "TestTaskManager").result.outcome(), TestOutcome::Failed);
}

}  // namespace
}  // namespace devtools
