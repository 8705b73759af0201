/*
 * Starts a scene's enter or exit task list, stopping both lists first so that one does not run on
 * into the other. The waiting variants also return a routine that checks the list once per frame.
 */
#include "kernel/scenes/SceneController.h"

#include "platform/scene/SceneFields.h"

namespace kernel {

void SceneController::Deserialize(platform::SceneFields& fields) {
    fields.Ref("enterTasks", enterTasks);
    fields.Ref("exitTasks", exitTasks);
}

void SceneController::Enter() {
    StopTasks();
    if (auto* m = enterTasks.Get()) m->StartTasks();
}

void SceneController::Exit() {
    StopTasks();
    if (auto* m = exitTasks.Get()) m->StartTasks();
}

platform::Routine SceneController::StartAndWait(platform::Ref<TaskManager> manager) {
    if (!manager) co_return;
    // The reference is tested again after each frame: if the manager is destroyed meanwhile, the
    // wait simply ends.
    manager->StartTasks();
    while (manager && !manager->bootCompleted()) co_await platform::NextFrame();
}

platform::Routine SceneController::EnterAndWait() {
    // This is a plain function, so the lists stop at the call itself.
    StopTasks();
    return StartAndWait(enterTasks);
}

platform::Routine SceneController::ExitAndWait() {
    StopTasks();
    return StartAndWait(exitTasks);
}

void SceneController::StopTasks() {
    if (auto* m = enterTasks.Get()) m->StopTasks();
    if (auto* m = exitTasks.Get()) m->StopTasks();
}

}  // namespace kernel
