#include "game/tasks/TaskStartGame.h"

#include <stdexcept>

#include "platform/core/Engine.h"

namespace quorvanta {

namespace {

platform::Ref<GameController> InjectGameController(kernel::DiContainer& container) {
    auto controller = container.TryResolve<GameController>();
    return controller ? platform::Ref<GameController>(controller.get()) : platform::Ref<GameController>();
}

GameController& Controller(const platform::Ref<GameController>& controller, const kernel::Task& task) {
    if (auto* c = controller.Get()) return *c;
    throw std::logic_error(task.name() + ": bind the game scene's GameController (DIGameSceneInstaller)");
}

}  // namespace

void TaskStartGame::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameController = InjectGameController(container);
    kernel = kernel::Kernel::instance();
}

void TaskStartGame::DoStart() {
    Controller(gameController, *this);
    if (!kernel.Get() || !kernel->settings)
        throw std::logic_error(name() + ": no kernel with its settings to find the game scene in");
    StartRoutine(StartGame());
}

platform::Scene* TaskStartGame::LoadedGameScene() const {
    const kernel::SceneModel* game = kernel.Get() && kernel->settings ? kernel->settings->GetSceneById(SCENE_BUILD_INDEX)
                                                                      : nullptr;
    return game ? platform::Engine::Current().GetSceneByName(game->sceneName) : nullptr;
}

platform::Routine TaskStartGame::StartGame() {
    platform::Scene* scene = LoadedGameScene();
    while (!scene) {
        co_await platform::NextFrame();
        scene = LoadedGameScene();
    }
    platform::Engine::Current().SetActiveScene(scene);
    Controller(gameController, *this).Enable();
    Complete();
}

void TaskEndGame::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameController = InjectGameController(container);
}

void TaskEndGame::DoStart() {
    Controller(gameController, *this).Disable();
    Complete();
}

}  // namespace quorvanta
