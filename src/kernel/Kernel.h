#pragma once
// The one component that boots the game and moves it from scene to scene:
// boot tasks, then the start-up scene's enter tasks; afterwards every change
// of the main scene goes through EnterScene, behind a loading screen.
#include <memory>

#include "kernel/IMenuController.h"
#include "kernel/KernelSettings.h"
#include "kernel/di/DiContainer.h"
#include "kernel/scenes/LoadingScreen.h"
#include "kernel/tasks/TaskManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Routine.h"
#include "platform/scene/Component.h"

namespace kernel {

// Scene loading helpers, run as frame routines.
class SceneLoad {
public:
    static platform::Routine LoadScene(SceneModel* scene);
    static void LoadScene(SceneModel* scene, platform::LoadSceneMode mode);
    static platform::Routine LoadSceneAsync(SceneModel* scene, platform::LoadSceneMode mode);
};

class Kernel : public platform::Component, public IInjectable {
public:
    // The boot task manager; set with the scene.
    platform::Ref<TaskManager> tasks;
    std::shared_ptr<KernelSettings> settings;
    std::shared_ptr<IMenuController> menuController;

    static Kernel* instance();

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(DiContainer& container) override;
    void OnInject() override;
    void OnDestroy() override;

    SceneModel* currentScene() const { return currentScene_; }
    SceneModel* previousScene() const { return previousScene_; }
    bool changingMainScene() const { return changingMainScene_; }
    bool enterMainSceneLocked() const { return enterMainSceneLocked_; }
    bool isLoadingScreenShown() const { return isLoadingScreenShown_; }

    // Runs the boot tasks, then the current scene's enter tasks.
    void StartTasks();
    void EnterScene(int sceneId, LoadingScreen* loadingScreen);
    void EnterScene(SceneModel* newScene, LoadingScreen* loadingScreen);
    // Goes back to the previous scene.
    void RestartScene();
    void MarksLoadingScreenAsShown() { isLoadingScreenShown_ = true; }
    void StopTasks();

private:
    platform::Routine StartTasksRoutine();
    platform::Routine ExitAndEnter(SceneModel* newScene, platform::Ref<LoadingScreen> loadingScreen);
    void ClearUserInterface(LoadingScreen* loadingScreen);

    SceneModel* currentScene_ = nullptr;
    SceneModel* previousScene_ = nullptr;
    bool changingMainScene_ = false;
    bool enterMainSceneLocked_ = false;
    bool isLoadingScreenShown_ = false;
    platform::RoutineHandle exitAndEnter_;
    platform::RoutineHandle startTasks_;
};

}  // namespace kernel
