/*
 * Two tasks resolve the game controller on injection and switch it on or off when they start, then
 * complete. Without a controller they skip the switch and still complete.
 */
#include "GameSceneTasks.h"

#include "kernel/KernelSettings.h"
#include "platform/Engine.h"

namespace orchard {

void StartGameTask::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameController = container.TryResolve<quorvanta::GameController>();
    kernel = container.TryResolve<kernel::Kernel>();
}

// The name stays empty when the kernel, its settings or the scene record is missing; the condition
// then stays false and the task does not complete.
platform::Routine StartGameTask::WaitAndEnable() {
    platform::Engine& engine = platform::Engine::Current();
    auto settings = kernel ? kernel->settings : nullptr;
    const kernel::SceneModel* model = settings ? settings->GetSceneById(SCENE_BUILD_INDEX) : nullptr;
    const std::string name = model ? model->sceneName : std::string();
    auto loaded = platform::WaitUntil([&engine, name] { return !name.empty() && engine.GetSceneByName(name); });
    co_await loaded;
    engine.SetActiveScene(engine.GetSceneByName(name));
    if (gameController) gameController->Enable();
    Complete();
}

void EndGameTask::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    gameController = container.TryResolve<quorvanta::GameController>();
}

void EndGameTask::DoStart() {
    if (gameController) gameController->Disable();
    Complete();
}

// Call this after the game layer's registration: the Contains checks only see names already taken.
void RegisterMissingGameSceneTasks(platform::ComponentRegistry& registry) {
    if (!registry.Contains("TaskStartGame")) registry.Register<StartGameTask>("TaskStartGame");
    if (!registry.Contains("TaskEndGame")) registry.Register<EndGameTask>("TaskEndGame");
}

}  // namespace orchard
