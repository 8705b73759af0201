#pragma once
// The game scene's enter and exit tasks. TaskStartGame waits, checking once a
// frame, until the game scene (id SCENE_BUILD_INDEX in the kernel's scene
// table) is loaded, makes it the active scene, enables the game controller
// and completes. TaskEndGame disables the game controller and completes.
#include "game/GameController.h"
#include "kernel/Kernel.h"
#include "kernel/tasks/Task.h"
#include "platform/core/Routine.h"

namespace quorvanta {

class TaskStartGame : public kernel::Task {
public:
    static constexpr int SCENE_BUILD_INDEX = 2;

    platform::Ref<GameController> gameController;
    platform::Ref<kernel::Kernel> kernel;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;

private:
    platform::Routine StartGame();
    // The game scene when it is loaded; null before.
    platform::Scene* LoadedGameScene() const;
};

class TaskEndGame : public kernel::Task {
public:
    platform::Ref<GameController> gameController;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
};

}  // namespace quorvanta
