#pragma once
// The unit of every start-up, scene-entry, scene-exit and restart step. A task
// waits until the tasks it depends on have completed, then does its work
// (DoStart) and marks itself completed. Completion is polled, never signalled.
#include <memory>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "kernel/tasks/TaskManagerSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kernel {

class TaskManager;

class Task : public platform::Component, public IInjectable {
public:
    // Set with the scene.
    std::vector<platform::Ref<Task>> dependencies;
    platform::Ref<TaskManager> taskManager;
    std::shared_ptr<TaskManagerSettings> settings;
    float startTime = 0;
    bool completed = false;
    bool dontRunAgain = false;
    float valueProgress = 0;
    float valueMaxProgress = 1;
    bool isBoot = false;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(DiContainer& container) override;

    // (Re)starts the task: it runs once its dependencies have completed.
    void WaitDependencies();
    // Stops the task without starting it again.
    void StopTask();

    virtual void DoStart();
    virtual void DoStop() {}
    virtual void Complete();

protected:
    const TaskManagerSettings& Settings() const;

private:
    platform::Routine DependencyWait();
    // Frame in which the task last completed: a check sees only completions of
    // earlier frames, so every level of a dependency chain costs one interval.
    long long completedFrame_ = -1;
    bool DependenciesCompleted() const;
    void TryStart();
};

}  // namespace kernel
