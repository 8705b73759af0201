/*
 * Implements small tasks that each trigger one kernel, restart or injection action and then call
 * Complete. Scene fields are read in Deserialize and services are fetched in Inject, so both must
 * have run before DoStart uses them. Tasks that have to wait run as routines and complete at the
 * routine's end. A missing kernel or restart manager does not stop a task from completing, so the
 * list that runs it is not left hanging.
 */
#include "kernel/StockTasks.h"

#include "kernel/di/InjectionSystem.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneFields.h"

namespace kernel {
namespace {

// An unbound RestartManager gives an empty reference, and the tasks using it then skip their
// action.
platform::Ref<RestartManager> InjectRestartManager(DiContainer& container) {
    auto manager = container.TryResolve<RestartManager>();
    return manager ? manager.get() : nullptr;
}

}  // namespace

void TaskEnterScene::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    sceneId = fields.Int("sceneId", sceneId);
    sceneName = fields.String("sceneName", sceneName);
}

void TaskEnterScene::DoStart() {
    Kernel* kernel = Kernel::instance();
    SceneModel* scene = nullptr;
    // A given name takes precedence and there is no fallback: with an unknown sceneName and a
    // valid sceneId the lookup still fails and the error is logged.
    if (kernel && kernel->settings)
        scene = !sceneName.empty() ? kernel->settings->GetSceneByName(sceneName)
                                   : kernel->settings->GetSceneById(sceneId);
    if (!kernel || !scene)
        platform::Log::Error("TaskEnterScene: no scene '" + sceneName + "' (id " + std::to_string(sceneId) +
                             ") in the scene table");
    else
        kernel->EnterScene(scene, nullptr);
    Complete();
}

void TaskEnterInitialScene::DoStart() { StartRoutine(EnterInitial()); }

platform::Routine TaskEnterInitialScene::EnterInitial() {
    Kernel* kernel = Kernel::instance();
    if (!kernel || !kernel->settings) {
        platform::Log::Error("TaskEnterInitialScene: no kernel");
        Complete();
        co_return;
    }
    // The routine outlives this call, so the later steps go through k and test it again after each
    // wait instead of using the raw pointer.
    platform::Ref<Kernel> k = kernel;
    SceneModel* initial = kernel->settings->GetSceneById(kernel->settings->initialSceneId);
    // Lets a change already in progress finish before the new one is requested. The test of k also
    // ends the wait if the kernel goes away.
    co_await platform::WaitWhile([k] { return k && k->changingMainScene(); });
    if (k) k->EnterScene(initial, nullptr);
    // Without this second wait the task would complete while the scene change it asked for was
    // still running.
    co_await platform::WaitWhile([k] { return k && k->changingMainScene(); });
    Complete();
}

void TaskWait::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    secondsToWait = fields.Float("secondsToWait", secondsToWait);
}

void TaskWait::DoStart() { StartRoutine(Wait()); }

platform::Routine TaskWait::Wait() {
    co_await platform::WaitSeconds(secondsToWait);
    Complete();
}

void TaskEnableInactivityCheck::Inject(DiContainer& container) {
    Task::Inject(container);
    restartManager = InjectRestartManager(container);
}

void TaskEnableInactivityCheck::DoStart() {
    if (auto* r = restartManager.Get()) r->SetInactivityCheckDisabled(false);
    Complete();
}

void TaskRestart::Inject(DiContainer& container) {
    Task::Inject(container);
    restartManager = InjectRestartManager(container);
}

void TaskRestart::DoStart() {
    if (auto* r = restartManager.Get()) r->Restart();
    Complete();
}

void TaskStartKernel::DoStart() {
    if (auto* k = Kernel::instance()) k->StartTasks();
    Complete();
}

void TaskStopKernel::DoStart() {
    if (auto* k = Kernel::instance()) k->StopTasks();
    Complete();
}

void TaskSetSceneContext::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    fields.Ref("sceneContext", sceneContext);
}

void TaskSetSceneContext::DoStart() {
    InjectionSystem::UpdateContext(sceneContext.Get());
    Complete();
}

}  // namespace kernel
