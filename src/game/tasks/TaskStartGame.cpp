/*
 * Switches the game controller on and off at the two ends of the game scene. Both tasks look the
 * controller up as an optional binding in Inject, so its absence is reported only when a task
 * starts, with the task's name in the message. The start task then polls for the scene through the
 * kernel's scene table, while the end task finishes within its DoStart.
 */
#include "game/tasks/TaskStartGame.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Misuse.h"

namespace quorvanta {

namespace {

platform::Ref<GameController> InjectGameController(kernel::DiContainer& container) {
    auto controller = container.TryResolve<GameController>();
    return controller ? platform::Ref<GameController>(controller.get()) : platform::Ref<GameController>();
}

GameController* Controller(const platform::Ref<GameController>& controller, const kernel::Task& task) {
    if (auto* c = controller.Get()) return c;
    platform::Misuse(task.name() + ": bind the game scene's GameController (DIGameSceneInstaller)");
    return nullptr;
}

}  // namespace

void TaskStartGame::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameController = InjectGameController(container);
    kernel = kernel::Kernel::instance();
}

void TaskStartGame::DoStart() {
    if (!Controller(gameController, *this)) return;
    if (!kernel.Get() || !kernel->settings)
        return platform::Misuse(name() + ": no kernel with its settings to find the game scene in");
    StartRoutine(StartGame());
}

// Goes from id to scene name to loaded scene on each call, and a kernel that has gone reads as
// "not loaded".
platform::Scene* TaskStartGame::LoadedGameScene() const {
    const kernel::SceneModel* game = kernel.Get() && kernel->settings ? kernel->settings->GetSceneById(SCENE_BUILD_INDEX)
                                                                      : nullptr;
    return game ? platform::Engine::Current().GetSceneByName(game->sceneName) : nullptr;
}

// An already loaded scene passes without waiting a frame. It becomes active before Enable, and the
// controller is fetched again because its handle may have emptied during the wait.
platform::Routine TaskStartGame::StartGame() {
    platform::Scene* scene = LoadedGameScene();
    while (!scene) {
        co_await platform::NextFrame();
        scene = LoadedGameScene();
    }
    platform::Engine::Current().SetActiveScene(scene);
    if (auto* controller = Controller(gameController, *this)) controller->Enable();
    Complete();
}

void TaskEndGame::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameController = InjectGameController(container);
}

void TaskEndGame::DoStart() {
    if (auto* controller = Controller(gameController, *this)) controller->Disable();
    Complete();
}

}  // namespace quorvanta
