#pragma once
// The tutorials' start-up and stop tasks and their installer:
// - TaskInitTutorial runs the tutorial of its field `tutorial` when it may
//   run, and completes when that tutorial ends (at once when it cannot run,
//   or when nothing is left to resume), so what depends on it waits;
// - TaskStopAllTutorials stops every tutorial of the loaded scenes;
// - DITutorialControllersInstaller binds each controller of its list under
//   its progress id ("tutorial_Main"), for components that ask for one.
#include <vector>

#include "kernel/di/Installer.h"
#include "kernel/tasks/Task.h"
#include "platform/scene/Object.h"
#include "services/tutorial/TutorialController.h"

namespace services {

class TaskInitTutorial : public kernel::Task {
public:
    platform::Ref<TutorialController> tutorial;

    TaskInitTutorial() { valueMaxProgress = 1; }
    void Deserialize(platform::SceneFields& fields) override;
    void DoStart() override;
    void StopTutorial();
};

class TaskStopAllTutorials : public kernel::Task {
public:
    TaskStopAllTutorials() { valueMaxProgress = 1; }
    void DoStart() override;
};

class DITutorialControllersInstaller : public kernel::Installer {
public:
    std::vector<platform::Ref<TutorialController>> tutorials;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

// Marks the object of the main tutorial's resume actions; no behaviour of its own.
class MainTutorialResumeActions : public platform::Component {};

}  // namespace services
