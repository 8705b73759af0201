/*
 * Ties tutorials to the task system: a task starts its tutorial and stays open until the
 * controller's finish callback completes it. Stopping goes through the same tasks, so only
 * tutorials referenced by a TaskInitTutorial are reached.
 */
#include "services/tutorial/TutorialTasks.h"

#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"

namespace services {

void TaskInitTutorial::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    fields.Ref("tutorial", tutorial);
}

void TaskInitTutorial::DoStart() {
    TutorialController* t = tutorial.Get();
    if (!t || !t->CanBeEnabled()) {
        Complete();
        return;
    }
    platform::Ref<TaskInitTutorial> self(this);
    // Set before Enable, so a tutorial that ends during that call still completes the task. One
    // already running is only given the callback.
    t->finishCallback = [self] {
        if (TaskInitTutorial* task = self.Get()) task->Complete();
    };
    if (!t->isRunning) t->Enable(false);
}

void TaskInitTutorial::StopTutorial() {
    TutorialController* t = tutorial.Get();
    if (!t) return;
    // Reset comes before Disable, while the tutorial is still enabled.
    t->ResetTutorial();
    t->Disable();
}

void TaskStopAllTutorials::DoStart() {
    for (TaskInitTutorial* task : platform::Engine::Current().FindObjectsOfType<TaskInitTutorial>()) task->StopTutorial();
    Complete();
}

void DITutorialControllersInstaller::Deserialize(platform::SceneFields& fields) { fields.RefList("tutorials", tutorials); }

void DITutorialControllersInstaller::InstallBindings(kernel::DiContainer& container) {
    for (auto& ref : tutorials)
        if (TutorialController* t = ref.Get()) container.Bind<TutorialController>().WithId(t->progressId()).FromInstance(t);
}

}  // namespace services
