/*
 * Routes sync errors, long absences and direct calls into Restart, which sets both check flags and
 * starts the restart tasks. Inject resolves the services, OnInject then subscribes to the bus, and
 * OnDestroy ends that subscription. Pause and resume work as a pair: the first stores the server
 * time, the second compares against it.
 */
#include "kernel/scenes/RestartManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"

namespace kernel {

void RestartManager::Deserialize(platform::SceneFields& fields) {
    fields.Ref("restartTasks", restartTasks);
    fields.Ref("inactivityTasks", inactivityTasks);
}

void RestartManager::Inject(DiContainer& container) {
    messageBus = container.TryResolve<IMessageBusGlobalSubscriber>();
    kernelSettings = container.TryResolve<KernelSettings>();
    serverTime = container.TryResolve<ITimeProvider>();
}

void RestartManager::OnInject() {
    // The Connected test keeps a repeated injection from subscribing twice, which would restart
    // twice for one error.
    if (messageBus && !syncErrorConnection_.Connected())
        syncErrorConnection_ = messageBus->ConnectToGlobalBus<SyncErrorEvent, &RestartManager::OnSyncError>(this);
}

void RestartManager::OnDestroy() {
    syncErrorConnection_.Disconnect();
}

void RestartManager::OnSyncError(const SyncErrorEvent&) {
    platform::Log::Error("Sync Error event received");
    Restart();
}

void RestartManager::Restart() {
    // The flags change even when no restart task list is set.
    isMinimizedCheckDisabled = false;
    isInactivityCheckDisabled_ = true;
    if (auto* m = restartTasks.Get()) m->StartTasks();
}

void RestartManager::SetInactivityCheckDisabled(bool disabled) {
    isInactivityCheckDisabled_ = disabled;
    if (!disabled) lastTouchTime_ = GameTime();
}

float RestartManager::GameTime() const { return static_cast<float>(platform::Engine::Current().time()); }

void RestartManager::OnApplicationPause(bool paused) {
    if (!serverTime) return;
    const int64_t now = serverTime->Time();
    if (paused) {
        didRestart_ = false;
        pauseTime_ = now;
        return;
    }
    if (!isMinimizedCheckDisabled && pauseTime_) {
        const float maxAway = kernelSettings ? kernelSettings->maxMinimizedDuration : 60.0f;
        // The limit itself counts: with the fallback of 60, a pause at 1000 restarts on a resume
        // at 1060 but not at 1059.
        if (static_cast<double>(now - *pauseTime_) >= maxAway) {
            didRestart_ = true;
            Restart();
            return;
        }
    }
    lastTouchTime_ = GameTime();
}

}  // namespace kernel
