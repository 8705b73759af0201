#pragma once
// A scene's controller: owns the scene's enter and exit task managers.
#include "kernel/tasks/TaskManager.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"

namespace kernel {

class SceneController : public platform::Component {
public:
    platform::Ref<TaskManager> enterTasks;
    platform::Ref<TaskManager> exitTasks;

    void Deserialize(platform::SceneFields& fields) override;

    void Enter();
    void Exit();
    // Frame routines that end when their list reports boot completion.
    platform::Routine EnterAndWait();
    platform::Routine ExitAndWait();
    void StopTasks();

private:
    static platform::Routine StartAndWait(platform::Ref<TaskManager> manager);
};

}  // namespace kernel
