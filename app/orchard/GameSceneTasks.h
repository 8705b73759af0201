#pragma once
// The game scene's start and end tasks, for as long as the game layer does
// not register its own under the same names ("TaskStartGame", "TaskEndGame"):
// the start waits, a frame at a time, until the scene with id 2 of the scene
// table (the map) is loaded, makes it the active scene and enables the game
// controller; the end disables the controller.
#include "game/GameController.h"
#include "kernel/Kernel.h"
#include "kernel/Task.h"
#include "platform/ComponentRegistry.h"
#include "platform/Routine.h"

namespace orchard {

class StartGameTask : public kernel::Task {
public:
    static constexpr int SCENE_BUILD_INDEX = 2;
    std::shared_ptr<quorvanta::GameController> gameController;
    std::shared_ptr<kernel::Kernel> kernel;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override { StartRoutine(WaitAndEnable()); }

private:
    platform::Routine WaitAndEnable();
};

class EndGameTask : public kernel::Task {
public:
    std::shared_ptr<quorvanta::GameController> gameController;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
};

// Registers the two tasks under the names the game layer has not taken.
void RegisterMissingGameSceneTasks(platform::ComponentRegistry& registry);

}  // namespace orchard
