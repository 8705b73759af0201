#pragma once
// Ready-made tasks the scenes' boot, enter, exit and restart lists are put together from.
#include <memory>
#include <string>

#include "kernel/Kernel.h"
#include "kernel/RestartManager.h"
#include "kernel/Task.h"
#include "kernel/di/Context.h"

namespace kernel {

// Asks the kernel to enter a scene (by name when one is given, else by id) and completes at once.
class TaskEnterScene : public Task {
public:
    int sceneId = 0;
    std::string sceneName;
    void Deserialize(platform::SceneFields& fields) override;
    void DoStart() override;
};

// Waits for a running change to end, enters the initial scene, and completes when that change has ended.
class TaskEnterInitialScene : public Task {
public:
    void DoStart() override;

private:
    platform::Routine EnterInitial();
};

class TaskWait : public Task {
public:
    float secondsToWait = 0;
    void Deserialize(platform::SceneFields& fields) override;
    void DoStart() override;

private:
    platform::Routine Wait();
};

class TaskEnableInactivityCheck : public Task {
public:
    platform::Ref<RestartManager> restartManager;
    void Inject(DiContainer& container) override;
    void DoStart() override;
};

class TaskRestart : public Task {
public:
    platform::Ref<RestartManager> restartManager;
    void Inject(DiContainer& container) override;
    void DoStart() override;
};

class TaskStartKernel : public Task {
public:
    void DoStart() override;
};

class TaskStopKernel : public Task {
public:
    void DoStart() override;
};

// Makes its scene context's container the current one (InjectionSystem) and completes at once.
class TaskSetSceneContext : public Task {
public:
    platform::Ref<SceneContext> sceneContext;
    void Deserialize(platform::SceneFields& fields) override;
    void DoStart() override;
};

}  // namespace kernel
