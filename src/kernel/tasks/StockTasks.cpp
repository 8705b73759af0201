/*
 * Carries out the work of the stock tasks. The task base calls DoStart once the dependencies are
 * met, and dependents go on only after Complete, so a task that finds no kernel, scene or restart
 * manager logs or skips its work and still completes. Work that spans frames runs as a routine
 * started from DoStart, which completes the task later; the other tasks finish within the call.
 * What a task needs comes from scene fields, the container or Kernel::instance().
 */
#include "kernel/tasks/StockTasks.h"

#include "kernel/di/InjectionSystem.h"
#include "kernel/extensions/LanguageUtil.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "platform/text/Localization.h"

namespace kernel {
namespace {

// Gives an empty reference when the container has no RestartManager; the tasks that use it then
// complete without doing anything.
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
    // A non-empty name wins over the id: with sceneName "Lobby" and sceneId 3, "Lobby" is looked
    // up and 3 is not used.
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
    // The kernel can go away while the routine is suspended, so it is held through a Ref that is
    // tested after each wait. If it is gone, the waits end and the task still completes.
    platform::Ref<Kernel> k = kernel;
    SceneModel* initial = kernel->settings->GetSceneById(kernel->settings->initialSceneId);
    co_await platform::WaitWhile([k] { return k && k->changingMainScene(); });
    if (k) k->EnterScene(initial, nullptr);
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

void TaskUnloadScene::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    sceneName = fields.String("sceneName", sceneName);
}

void TaskUnloadScene::DoStart() {
    if (!platform::Engine::Current().GetSceneByName(sceneName)) {
        Complete();
        return;
    }
    StartRoutine(Unload());
}

platform::Routine TaskUnloadScene::Unload() {
    auto operation = platform::Engine::Current().UnloadSceneAsync(sceneName);
    while (operation && !operation->isDone) co_await platform::NextFrame();
    // The clean-up runs as its own routine, so the task completes without waiting for the end of
    // the frame.
    StartRoutine(CleanMemory());
    Complete();
}

platform::Routine TaskUnloadScene::CleanMemory() {
    co_await platform::EndOfFrame();
    // Garbage collection has no counterpart here; the unused assets go.
    platform::Engine::Current().UnloadUnusedAssets();
}

void TaskInitLocale::Inject(DiContainer& container) {
    Task::Inject(container);
    kernelSettings = container.TryResolve<KernelSettings>();
}

// A forced language is matched by name between the two enums, and a name without a counterpart
// gives EN. Absent settings count as nothing forced.
platform::LanguageCode TaskInitLocale::ChosenLanguage() const {
    const LANGUAGE_CODE forced = kernelSettings ? kernelSettings->forcedLanguage : LANGUAGE_CODE::DISABLED;
    if (forced == LANGUAGE_CODE::DISABLED) return LanguageUtil::GetLanguageCode(LanguageUtil::GetDeviceLanguage());
    return platform::EnumFromName<platform::LanguageCode>(LanguageCodeName(forced)).value_or(platform::LanguageCode::EN);
}

void TaskInitLocale::DoStart() {
    // Set before the switch, so a failed or throwing switch is not tried again: on later starts
    // TryStart completes the task without calling DoStart.
    dontRunAgain = true;
    try {
        if (!platform::LocalizationService::Get().SwitchLanguage(ChosenLanguage()))
            platform::Log::Error("Local localization loading failed");
    } catch (const std::exception& e) {
        platform::Log::Error(std::string("Local localization loading exception: ") + e.what());
    }
    // Reached after a failed switch too, so tasks that depend on this one are not held up.
    Complete();
}

void TaskCacheable::DoStart() {
    if (alreadyCompleted)
        Complete();
    else
        DoStartCache();
}

// Raises the flag before the base completion. StopTask and WaitDependencies clear completed but
// not alreadyCompleted, so a restarted task takes the short path in DoStart.
void TaskCacheable::Complete() {
    alreadyCompleted = true;
    Task::Complete();
}

}  // namespace kernel
