/*
 * Drives one run of a task list. StartTasks gathers the tasks, sets each to wait for its own
 * dependencies and starts a routine that polls the boot tasks' completed flags. When none is
 * pending, that routine sets bootCompleted_, raises LoadingEndEvent and calls
 * OnBootTasksCompleted. StopTasks ends the polling and resets the tasks.
 */
#include "kernel/tasks/TaskManager.h"

#include "kernel/tasks/TaskEvents.h"
#include "platform/core/Engine.h"
#include "platform/scene/SceneFields.h"

namespace kernel {
namespace {
float Now() { return static_cast<float>(platform::Engine::Current().realtimeSinceStartup()); }
}  // namespace

void TaskManager::Deserialize(platform::SceneFields& fields) {
    fields.Object("taskContainer", [this](platform::GameObject* o) { taskContainer = o; });
}

void TaskManager::Inject(DiContainer& container) {
    bus = container.TryResolve<IMessageBus>();
    settings = container.TryResolve<TaskManagerSettings>();
}

void TaskManager::StartTasks() {
    bootCompleted_ = false;
    startTime = Now();
    if (bus) bus->Notify(LoadingStartEvent(startTime));
    tasks.clear();
    if (auto* container = taskContainer.Get()) {
        // One task per direct child; a child without a task is skipped.
        for (const auto& child : container->children())
            if (Task* t = child->GetComponent<Task>()) tasks.emplace_back(t);
    }
    // The loop runs over a copy, so it stays valid if code called while starting a task changes
    // the tasks list.
    auto started = tasks;
    for (auto& ref : started) {
        if (Task* t = ref.Get()) {
            t->taskManager = this;
            t->WaitDependencies();
        }
    }
    StartRoutine(BootCompletionWait());
}

platform::Routine TaskManager::BootCompletionWait() {
    static const TaskManagerSettings defaults;
    const float interval = (settings ? *settings : defaults).checkCompletedTaskInterval;
    while (true) {
        co_await platform::WaitSeconds(interval);
        // Tasks that are gone or not flagged as boot do not hold this up; with no boot tasks, boot
        // completes at the first check.
        bool pending = false;
        for (const auto& ref : tasks)
            if (const Task* t = ref.Get(); t && t->isBoot && !t->completed) pending = true;
        if (pending) continue;
        // Set before the event goes out, so a listener that asks bootCompleted() gets true.
        bootCompleted_ = true;
        float now = Now();
        if (bus) bus->Notify(LoadingEndEvent(now, now - startTime, platform::Engine::Current().ActiveSceneName()));
        OnBootTasksCompleted();
        co_return;
    }
}

void TaskManager::StopTasks() {
    StopAllRoutines();
    for (auto& ref : tasks)
        if (Task* t = ref.Get()) t->StopTask();
}

float TaskManager::GetBootProgress() const {
    // A completed task counts its full weight, so progress reaches 1 exactly
    // when every boot task has completed.
    float progress = 0, total = 0;
    for (const auto& ref : tasks) {
        const Task* t = ref.Get();
        if (!t || !t->isBoot) continue;
        // With weights 1 and 3, the first task completed and the second at valueProgress 0.5, the
        // result is (1 + 0.5) / 4 = 0.375.
        progress += t->completed ? t->valueMaxProgress : t->valueProgress;
        total += t->valueMaxProgress;
    }
    if (progress == 0 || total == 0) return 0;
    return progress / total;
}

}  // namespace kernel
