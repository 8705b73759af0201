#pragma once
// The task manager self-tests (scene "TestTasks"): every task starts only
// after the tasks it depends on and the boot waits for all of them; a task
// that marks itself not to run again is completed without running when the
// same list starts a second time, while an ordinary one runs again.
#include <array>

#include "kernel/tasks/Task.h"
#include "kernel/tasks/TaskManager.h"
#include "platform/scene/Component.h"

namespace devtools {

// Flags, by task id, which test tasks have run; `failed` when one ran before
// a task it depends on. Kept across runs until a test clears them.
class TestTask : public kernel::Task {
public:
    static inline std::array<bool, 4> taskCompleted{};
    static inline bool failed = false;
    int taskId = 0;

    void Deserialize(platform::SceneFields& fields) override;
    void DoStart() override;
};

class TestTaskCacheable : public kernel::Task {
public:
    static inline int taskRuns = 0;
    void DoStart() override;
};

class TestTaskCacheableDefault : public kernel::Task {
public:
    static inline int taskRuns = 0;
    void DoStart() override;
};

class TestTaskManager : public platform::Component {
public:
    void Start() override { DoTest(); }
    void DoTest();

private:
    platform::Routine WaitForTasksAndTest();
    kernel::ITaskManager* taskManager = nullptr;
};

class TestTaskManagerCacheable : public platform::Component {
public:
    void Start() override { DoTest(); }
    void DoTest();

private:
    platform::Routine WaitForTasks();
    platform::Routine WaitForTasksAndTest();
    kernel::ITaskManager* taskManager = nullptr;
};

}  // namespace devtools
