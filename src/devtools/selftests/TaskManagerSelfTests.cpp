/*
 * Tests the task manager by letting it run small tasks that leave traces in static fields. Each
 * test resets those fields, starts the tasks, and waits in a routine until bootCompleted() before
 * it judges the traces. One test checks that the tasks ran and found their dependencies done; the
 * other starts the tasks twice and checks which kind ran again.
 */
#include "devtools/selftests/TaskManagerSelfTests.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "devtools/selftests/IntegrationTest.h"
#include "platform/core/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneFields.h"

namespace devtools {
namespace {

// The task manager of the scene object of that name; a scene without it is a misuse of the test scene.
kernel::ITaskManager* TaskManagerOf(const std::string& objectName) {
    platform::GameObject* object = platform::Engine::Current().Find(objectName);
    auto* manager = object ? object->GetComponent<kernel::TaskManager>() : nullptr;
    if (!manager) throw std::runtime_error("the test scene has no object " + objectName + " with a TaskManager");
    return manager;
}

}  // namespace

void TestTask::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    taskId = fields.Int("taskId", taskId);
}

void TestTask::DoStart() {
    if (taskId >= 0 && taskId < static_cast<int>(taskCompleted.size())) taskCompleted[taskId] = true;
    for (const auto& dependency : dependencies) {
        const Task* task = dependency.Get();
        const auto* test = task ? task->gameObject()->GetComponent<TestTask>() : nullptr;
        // If task 2 depends on task 1 but starts first, taskCompleted[1] is still false and the
        // run is marked failed.
        if (!test || test->taskId < 0 || test->taskId >= static_cast<int>(taskCompleted.size()) ||
            !taskCompleted[test->taskId]) {
            failed = true;
            break;
        }
    }
    // Completed even after a failure, so the boot can finish and the test reports it instead of
    // waiting for its time limit.
    Complete();
}

void TestTaskCacheable::DoStart() {
    dontRunAgain = true;
    ++taskRuns;
    Complete();
}

void TestTaskCacheableDefault::DoStart() {
    ++taskRuns;
    Complete();
}

void TestTaskManager::DoTest() {
    taskManager = TaskManagerOf("TestTaskManager");
    // The statics outlive a test, and tasks may already run inside StartTasks(), so they are
    // cleared before it.
    TestTask::taskCompleted.fill(false);
    TestTask::failed = false;
    taskManager->StartTasks();
    StartRoutine(WaitForTasksAndTest());
}

platform::Routine TestTaskManager::WaitForTasksAndTest() {
    while (!taskManager->bootCompleted()) co_await platform::NextFrame();
    const bool allRan = std::all_of(TestTask::taskCompleted.begin(), TestTask::taskCompleted.end(), [](bool b) { return b; });
    if (allRan && !TestTask::failed)
        IntegrationTest::Pass();
    else
        IntegrationTest::Fail();
}

void TestTaskManagerCacheable::DoTest() {
    taskManager = TaskManagerOf("TestTaskManagerCacheable");
    TestTaskCacheable::taskRuns = 0;
    TestTaskCacheableDefault::taskRuns = 0;
    taskManager->StartTasks();
    StartRoutine(WaitForTasksAndTest());
}

platform::Routine TestTaskManagerCacheable::WaitForTasks() {
    while (!taskManager->bootCompleted()) co_await platform::NextFrame();
}

platform::Routine TestTaskManagerCacheable::WaitForTasksAndTest() {
    co_await WaitForTasks();
    // The second start waits for the first to finish, so the counts cover two whole passes: 1 for
    // the task that sets dontRunAgain, 2 for the default one.
    taskManager->StartTasks();
    co_await WaitForTasks();
    if (taskManager->bootCompleted() && TestTaskCacheable::taskRuns == 1 && TestTaskCacheableDefault::taskRuns == 2)
        IntegrationTest::Pass();
    else
        IntegrationTest::Fail();
}

}  // namespace devtools
