#pragma once
// The one place that restarts the running game: on a sync error, on a resume
// after too long in the background (measured on the server clock), or when a
// component asks. A restart is starting the restart task list.
#include <cstdint>
#include <memory>
#include <optional>

#include "kernel/ITimeProvider.h"
#include "kernel/KernelSettings.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "kernel/di/DiContainer.h"
#include "kernel/tasks/TaskManager.h"
#include "platform/scene/Component.h"

namespace kernel {

class RestartManager : public platform::Component, public IInjectable {
public:
    platform::Ref<TaskManager> restartTasks;
    // Carried for an inactivity timeout; never started.
    platform::Ref<TaskManager> inactivityTasks;
    std::shared_ptr<IMessageBusGlobalSubscriber> messageBus;
    std::shared_ptr<KernelSettings> kernelSettings;
    // The server clock; may be unbound, and then pauses and resumes are ignored.
    std::shared_ptr<ITimeProvider> serverTime;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(DiContainer& container) override;
    void OnInject() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void Restart();

    bool isMinimizedCheckDisabled = false;
    bool didRestart() const { return didRestart_; }
    bool isInactivityCheckDisabled() const { return isInactivityCheckDisabled_; }
    // Switching the check on also resets the last-touch time.
    void SetInactivityCheckDisabled(bool disabled);
    float lastTouchTime() const { return lastTouchTime_; }
    std::optional<int64_t> pauseTime() const { return pauseTime_; }

private:
    void OnSyncError(const SyncErrorEvent& e);
    float GameTime() const;

    bool didRestart_ = false;
    bool isInactivityCheckDisabled_ = true;
    std::optional<int64_t> pauseTime_;
    float lastTouchTime_ = 0;
    BusConnection syncErrorConnection_;
};

}  // namespace kernel
