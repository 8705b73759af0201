/*
 * Runs a task's life cycle. WaitDependencies resets the state and starts a polling routine; once
 * DependenciesCompleted holds, TryStart calls DoStart or, with dontRunAgain, goes straight to
 * Complete. Complete sets the flag and the frame that dependents poll, so an override must call
 * the base version.
 */
#include "kernel/tasks/Task.h"

#include <nlohmann/json.hpp>
#include <sstream>

#include "kernel/json/SettingsReader.h"
#include "kernel/tasks/TaskManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace kernel {
namespace {

std::string Decimal(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

float Now() { return static_cast<float>(platform::Engine::Current().realtimeSinceStartup()); }

}  // namespace

TaskManagerSettings TaskManagerSettings::FromJson(const nlohmann::ordered_json& json) {
    return ReadSettings<TaskManagerSettings>(json);
}

void Task::Deserialize(platform::SceneFields& fields) {
    isBoot = fields.Bool("isBoot", isBoot);
    dontRunAgain = fields.Bool("dontRunAgain", dontRunAgain);
    valueMaxProgress = fields.Float("valueMaxProgress", valueMaxProgress);
    fields.RefList("dependencies", dependencies);
}

void Task::Inject(DiContainer& container) { settings = container.TryResolve<TaskManagerSettings>(); }

// Without settings from the container the struct's defaults apply: a 0.016 second interval and no
// task logs.
const TaskManagerSettings& Task::Settings() const {
    static const TaskManagerSettings defaults;
    return settings ? *settings : defaults;
}

void Task::WaitDependencies() {
    valueProgress = 0;
    completed = false;
    // Old routines must stop before the new wait starts; stopping them afterwards would end that
    // wait too, and the task would not run.
    StopAllRoutines();
    DoStop();
    StartRoutine(DependencyWait());
}

// An empty list or an empty reference counts as met. A dependency completed in frame 100 still
// blocks a check made in frame 100 and passes in frame 101.
bool Task::DependenciesCompleted() const {
    const long long frame = platform::Engine::Current().frameCount();
    for (const auto& d : dependencies)
        if (const Task* t = d.Get(); t && (!t->completed || t->completedFrame_ >= frame)) return false;
    return true;
}

platform::Routine Task::DependencyWait() {
    while (true) {
        co_await platform::WaitSeconds(Settings().checkCompletedTaskInterval);
        if (DependenciesCompleted()) {
            startTime = Now();
            TryStart();
            co_return;
        }
    }
}

void Task::TryStart() {
    if (Settings().enableTaskLogs) platform::Log::Info("#Task# " + name() + " started at " + Decimal(startTime));
    if (dontRunAgain)
        Complete();
    else
        DoStart();
}

void Task::DoStart() { Complete(); }

void Task::Complete() {
    valueProgress = 1;
    completed = true;
    completedFrame_ = platform::Engine::Current().frameCount();
    // The fields are name, start, duration, boot flag and time since the manager's start: start 2,
    // now 2.5 and manager start 1 give ";2;0.5;True;1.5" after the name.
    if (Settings().enableTaskLogs) {
        float now = Now();
        float managerStart = taskManager ? taskManager->startTime : 0.0f;
        platform::Log::Info("#Task# " + name() + ";" + Decimal(startTime) + ";" + Decimal(now - startTime) + ";" +
                            (isBoot ? "True" : "False") + ";" + Decimal(now - managerStart));
    }
}

void Task::StopTask() {
    valueProgress = 0;
    completed = false;
    StopAllRoutines();
    DoStop();
}

}  // namespace kernel
