#pragma once
// Starts the tasks carried by the direct children of its container object,
// lets each wait for its own dependencies, and reports boot completion once
// every task flagged as a boot task has completed.
#include <memory>
#include <vector>

#include "kernel/bus/MessageBus.h"
#include "kernel/di/DiContainer.h"
#include "kernel/tasks/Task.h"
#include "kernel/tasks/TaskManagerSettings.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace kernel {

class ITaskManager {
public:
    virtual ~ITaskManager() = default;
    virtual bool bootCompleted() const = 0;
    virtual void StartTasks() = 0;
    virtual void StopTasks() = 0;
    virtual float GetBootProgress() const = 0;
};

class TaskManager : public platform::Component, public ITaskManager, public IInjectable {
public:
    std::shared_ptr<IMessageBus> bus;
    platform::Ref<platform::GameObject> taskContainer;
    std::vector<platform::Ref<Task>> tasks;
    float startTime = 0;
    std::shared_ptr<TaskManagerSettings> settings;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(DiContainer& container) override;

    bool bootCompleted() const override { return bootCompleted_; }
    void StartTasks() override;
    void StopTasks() override;
    float GetBootProgress() const override;

protected:
    virtual void OnBootTasksCompleted() {}

private:
    platform::Routine BootCompletionWait();
    bool bootCompleted_ = false;
};

}  // namespace kernel
