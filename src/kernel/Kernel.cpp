/*
 * Keeps one kernel registered with the running engine and moves it between main scenes. Injection
 * registers the kernel and takes the engine's active scene as current; the boot routine waits for
 * the boot tasks before that scene's enter tasks. EnterScene vets a request and starts
 * ExitAndEnter, which runs the exit tasks, clears the interface, loads and runs the enter tasks,
 * in that order. The routines share the current and previous scene and two flags of different
 * span, and a load reports to its waiting routine through the scene's loadProgress.
 */
#include "kernel/Kernel.h"

#include <algorithm>
#include <stdexcept>

#include "kernel/scenes/SceneController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/UiElement.h"

namespace kernel {
namespace {
// The engine's kernel, as a handle: a destroyed kernel reads as absent.
struct KernelOfEngine {
    platform::Ref<Kernel> kernel;
};

KernelOfEngine* Current() {
    auto* engine = platform::Engine::TryCurrent();
    return engine ? &engine->Service<KernelOfEngine>() : nullptr;
}
}  // namespace

// Null without a running engine as well as without a live kernel, so callers must check it.
Kernel* Kernel::instance() {
    auto* current = Current();
    return current ? current->kernel.Get() : nullptr;
}

void Kernel::Deserialize(platform::SceneFields& fields) { fields.Ref("tasks", tasks); }

void Kernel::Inject(DiContainer& container) {
    settings = container.Resolve<KernelSettings>();
    menuController = container.TryResolve<IMenuController>();
}

// The duplicate check comes first: a second kernel destroys its own game object and returns before
// it can replace the registered one or start the boot tasks again.
void Kernel::OnInject() {
    auto& engine = platform::Engine::Current();
    if (Kernel* existing = instance(); existing && existing != this) {
        platform::Log::Info("Duplicated Kernel instance removed.");
        engine.DestroyImmediate(gameObject());
        return;
    }
    Current()->kernel = this;
    // Later steps such as ExitAndEnter read settings without a null check, so a default object
    // stands in when none was injected.
    if (!settings) settings = std::make_shared<KernelSettings>();
    currentScene_ = settings->GetSceneByName(engine.ActiveSceneName());
    if (!currentScene_)
        platform::Log::Warning("The initial scene isn't defined in KernelSettings. Add it to fix the error.");
    if (settings->autoStartTasks()) StartTasks();
}

// Only the registered kernel clears the entry; a duplicate being destroyed leaves the first one in
// place.
void Kernel::OnDestroy() {
    if (instance() == this) Current()->kernel.Reset();
}

void Kernel::StartTasks() { startTasks_ = StartRoutine(StartTasksRoutine()); }

platform::Routine Kernel::StartTasksRoutine() {
    platform::Ref<TaskManager> boot = tasks;
    if (auto* m = boot.Get()) m->StartTasks();
    // The lambda holds its own handle to the manager, so a manager that is absent or destroyed
    // during boot ends the wait instead of blocking it forever.
    co_await platform::WaitUntil([boot] { return !boot || boot->bootCompleted(); });
    // A missing scene or controller, or an exception out of Enter, becomes a warning, and the
    // routine still ends normally.
    try {
        if (!currentScene_) throw std::runtime_error("there is no current scene");
        SceneController* controller = currentScene_->sceneController();
        if (!controller)
            throw std::runtime_error("no scene controller named '" + currentScene_->sceneControllerName + "'");
        controller->Enter();
    } catch (const std::exception& e) {
        platform::Log::Warning(std::string("Unable to enter current scene from kernel: ") + e.what());
    }
}

void Kernel::EnterScene(int sceneId, LoadingScreen* loadingScreen) {
    SceneModel* scene = settings ? settings->GetSceneById(sceneId) : nullptr;
    if (!scene) {
        platform::Log::Error("The scene doesn't exist, id: " + std::to_string(sceneId));
        return;
    }
    EnterScene(scene, loadingScreen);
}

void Kernel::EnterScene(SceneModel* newScene, LoadingScreen* loadingScreen) {
    if (!newScene) {
        platform::Log::Error("EnterScene needs a scene of the scene table");
        return;
    }
    // This branch comes before the lock test, so a side scene can be loaded even during a main
    // scene change; it touches neither the current scene nor the flags.
    if (newScene->sceneControllerName.empty() && newScene->isAdditive()) {
        // A secondary scene: loaded on the side once, the current scene stays current.
        if (platform::Engine::Current().GetSceneByName(newScene->sceneName)) return;
        StartRoutine(SceneLoad::LoadScene(newScene));
        return;
    }
    if (enterMainSceneLocked_) {
        platform::Log::Error("EnterScene ignored, already changing scene");
        return;
    }
    // The lock is already open while enter tasks run, so a new request can arrive then. The old
    // routine is stopped first, or two changes would write the same scene pointers and flags.
    if (exitAndEnter_.IsRunning()) StopRoutine(exitAndEnter_);
    exitAndEnter_.Reset();
    exitAndEnter_ = StartRoutine(ExitAndEnter(newScene, loadingScreen));
}

platform::Routine Kernel::ExitAndEnter(SceneModel* newScene, platform::Ref<LoadingScreen> loadingScreen) {
    auto& engine = platform::Engine::Current();
    // 1. Lock and swap the current scene.
    changingMainScene_ = true;
    // The two flags cover different spans: this lock opens once the new scene is loaded, so that
    // an enter task may itself ask for another scene, while changingMainScene_ lasts until the
    // enter tasks and the hiding are done.
    enterMainSceneLocked_ = true;
    previousScene_ = currentScene_;
    if (previousScene_) previousScene_->loadProgress = 0;
    currentScene_ = newScene;
    SceneModel* previous = previousScene_;

    // 2-3. Changes from or to the initial scene use only a loading screen the caller gives.
    const int initialId = settings->initialSceneId;
    const bool previousIsInitial = previous && previous->id == initialId;
    // With initial id 0, a change from 2 to 3 without a given screen takes the default one, while
    // 0 to 2 or 2 to 0 goes without.
    if (!loadingScreen && !previousIsInitial && newScene->id != initialId)
        loadingScreen = settings->defaultLoadingScreen();

    // 4. Show the loading screen and wait for the end of its show animation.
    if (auto* screen = loadingScreen.Get()) {
        if (auto* element = screen->gameObject()->GetComponent<platform::UiElement>()) {
            element->startHidden = false;
            screen->gameObject()->SetActive(true);
            element->Show(true);
        } else {
            screen->gameObject()->SetActive(true);
        }
        // The flag is raised from outside through MarksLoadingScreenAsShown; nothing in this
        // routine sets it, so a loading screen has to make that call for the change to go on.
        co_await platform::WaitUntil([this] { return isLoadingScreenShown_; });
    }

    // 5. The previous scene's exit tasks.
    if (previous) {
        // Awaited before the interface is cleared and the new scene loaded, so the exit tasks
        // still have the old scene and its interface to work on.
        if (SceneController* controller = previous->sceneController()) co_await controller->ExitAndWait();
    }

    // 6. Clear the user interface, except when leaving the initial scene.
    if (!previousIsInitial) ClearUserInterface(loadingScreen.Get());

    // 7. Unused assets.
    engine.UnloadUnusedAssets();

    // 8-9. Load the new scene unless it is already there.
    if (!engine.GetSceneByName(newScene->sceneName)) {
        // The load runs as a routine of its own, so that this one can pass its progress to the
        // loading screen each frame.
        auto load = StartRoutine(SceneLoad::LoadScene(newScene));
        if (!loadingScreen) {
            co_await platform::WaitFor(load);
        } else {
            // Ends only when LoadScene writes its final 1. The screen is fetched anew each turn
            // because it may be destroyed between frames.
            while (newScene->loadProgress < 1) {
                if (auto* screen = loadingScreen.Get()) screen->SetProgress(newScene->loadProgress);
                co_await platform::NextFrame();
            }
            if (auto* screen = loadingScreen.Get()) screen->SetProgress(1);
        }
    }

    // 10. New changes are accepted from here on.
    enterMainSceneLocked_ = false;

    // 11. The new scene's enter tasks, except for the initial scene.
    if (newScene->id != initialId) {
        if (SceneController* controller = newScene->sceneController()) co_await controller->EnterAndWait();
    }

    // 12. Finish.
    if (auto* screen = loadingScreen.Get())
        if (auto* element = screen->gameObject()->GetComponent<platform::UiElement>()) element->Hide(true);
    // Lowered for the next change, which would otherwise skip the wait for its own loading screen.
    isLoadingScreenShown_ = false;
    newScene->loadProgress = 0;
    changingMainScene_ = false;
}

// Spares the loading screen and its menu, which must stay visible over the change. With a menu to
// keep, only popups are closed through the controller; the loop then hides the remaining visible
// elements by name, without a menu controller too.
void Kernel::ClearUserInterface(LoadingScreen* loadingScreen) {
    platform::Component* keptMenu = loadingScreen ? loadingScreen->loadingMenu.Get() : nullptr;
    if (menuController) {
        if (keptMenu)
            menuController->CloseAllPopupsNow();
        else
            menuController->CloseAllNow();
    }
    std::string screenName = loadingScreen ? loadingScreen->name() : std::string();
    std::string menuName = keptMenu ? keptMenu->name() : std::string();
    for (const auto& visible : platform::UiManager::VisibleElementNames()) {
        if (visible == screenName || (keptMenu && visible == menuName)) continue;
        for (auto* element : platform::UiManager::GetElements(visible)) {
            element->Hide(false);
            element->gameObject()->SetActive(false);
        }
    }
    platform::UiManager::ClearNavigationHistory();
}

// Partway through a change from A to B, previousScene_ is already A and currentScene_ is B, so
// this leads back to A just as it does after the change. With no previous scene, EnterScene logs
// an error and does nothing.
void Kernel::RestartScene() {
    if (changingMainScene_) {
        StopRoutine(exitAndEnter_);
        changingMainScene_ = false;
        // Stopping the change also releases its lock, or no change would ever be accepted again.
        enterMainSceneLocked_ = false;
    }
    EnterScene(previousScene_, nullptr);
}

void Kernel::StopTasks() {
    // The boot routine is stopped first, so it cannot enter the current scene after the tasks have
    // been stopped.
    if (startTasks_.IsRunning()) StopRoutine(startTasks_);
    startTasks_.Reset();
    if (auto* m = tasks.Get()) m->StopTasks();
    if (currentScene_)
        if (SceneController* controller = currentScene_->sceneController()) controller->StopTasks();
}

// Gives the four load types one contract: loadProgress starts at 0 and reaches 1 only after the
// load has returned, whether it was immediate or spread over frames.
platform::Routine SceneLoad::LoadScene(SceneModel* scene) {
    scene->loadProgress = 0;
    switch (scene->loadType) {
        case LOAD_TYPE::SYNC: LoadScene(scene, platform::LoadSceneMode::Single); break;
        case LOAD_TYPE::ADDITIVE_SYNC: LoadScene(scene, platform::LoadSceneMode::Additive); break;
        case LOAD_TYPE::ASYNC: co_await LoadSceneAsync(scene, platform::LoadSceneMode::Single); break;
        case LOAD_TYPE::ADDITIVE_ASYNC: co_await LoadSceneAsync(scene, platform::LoadSceneMode::Additive); break;
    }
    scene->loadProgress = 1;
}

void SceneLoad::LoadScene(SceneModel* scene, platform::LoadSceneMode mode) {
    platform::Engine::Current().LoadScene(scene->sceneName, mode);
}

platform::Routine SceneLoad::LoadSceneAsync(SceneModel* scene, platform::LoadSceneMode mode) {
    auto op = platform::Engine::Current().LoadSceneAsync(scene->sceneName, mode);
    // Completion is judged by isDone, not by the progress value, which is merely copied for
    // whoever is watching the scene.
    while (!op->isDone) {
        scene->loadProgress = op->progress;
        co_await platform::NextFrame();
    }
}

}  // namespace kernel
