#pragma once
// Ready-made tasks the scenes' boot, enter, exit and restart lists are put together from.
#include <memory>
#include <string>

#include "kernel/Kernel.h"
#include "kernel/KernelSettings.h"
#include "kernel/di/Context.h"
#include "kernel/scenes/RestartManager.h"
#include "kernel/tasks/Task.h"
#include "platform/text/LanguageCode.h"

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

// Unloads a loaded scene by name, then frees what nothing references any more
// (at the end of the frame); completes when the unload is done, or at once
// when no scene of that name is loaded.
class TaskUnloadScene : public Task {
public:
    std::string sceneName;
    void Deserialize(platform::SceneFields& fields) override;
    void DoStart() override;

private:
    platform::Routine Unload();
    platform::Routine CleanMemory();
};

// Switches the localisation to the forced language of the kernel settings, or
// to the device's language when none is forced; runs once per application run.
class TaskInitLocale : public Task {
public:
    std::shared_ptr<KernelSettings> kernelSettings;
    void Inject(DiContainer& container) override;
    void DoStart() override;
    // The language the switch asks for.
    platform::LanguageCode ChosenLanguage() const;
};

// These complete at once (the bundle task, with its download routines, is the game's TaskLoadBundles).
class TaskInitControllers : public Task {};
class TaskInitRegionChat : public Task {};

// A task whose work is done once for the life of its component: every start
// after the first completion completes it without calling DoStartCache.
class TaskCacheable : public Task {
public:
    bool alreadyCompleted = false;
    void DoStart() override;
    void Complete() override;
    // The subclass's work; it calls Complete when done.
    virtual void DoStartCache() {}
};

}  // namespace kernel
