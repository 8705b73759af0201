/*
 * Checks the two tasks that switch the game on and off, using a real game controller whose only
 * collaborator is a recording music system. The start task waits across frames until the game's
 * scene exists, makes it active and enables the controller; the end task does its work within
 * DoStart. The recorder's count shows that enabling happens once.
 */
#include "game/tasks/TaskStartGame.h"

#include <gtest/gtest.h>

#include "GameFakes.h"
#include "TestSupport.h"

using namespace quorvanta;

namespace {

class TaskStartGameTest : public testsupport::EngineFixture {
protected:
    TaskStartGameTest() {
        settings->scenes = {{"Init", 0, ""}, {"Splash", 1, ""}, {"Farm", 2, ""}, {"Map", 3, ""}};
        kernelObject = engine.CreateScene("Init")->CreateRoot("Kernel");
        auto* kernel = kernelObject->AddComponent<kernel::Kernel>();
        kernel->settings = settings;
        controller = kernelObject->AddComponent<GameController>();
        GameController::Collaborators collaborators;
        collaborators.musicSystem = &music;  // counts the enables
        controller->Setup(collaborators);
        c.Bind<GameController>().FromInstance(controller);
    }
    template <typename T>
    T* MakeTask() {
        auto* task = kernelObject->AddComponent<T>();
        task->Inject(c);
        // The constexpr test drops this assignment when T is TaskEndGame, so only the start task
        // needs a kernel member.
        if constexpr (std::is_same_v<T, TaskStartGame>) task->kernel = kernelObject->GetComponent<kernel::Kernel>();
        return task;
    }

    std::shared_ptr<kernel::KernelSettings> settings = std::make_shared<kernel::KernelSettings>();
    kernel::DiContainer c;
    platform::GameObject* kernelObject = nullptr;
    GameController* controller = nullptr;
    gametest::RecordingFrameSystem music;
};

}  // namespace

TEST_F(TaskStartGameTest, WaitsForTheGameSceneThenActivatesItAndEnablesTheGameOnceInTheNextFrame) {
    auto* task = MakeTask<TaskStartGame>();
    task->DoStart();
    Step(3);
    engine.CreateScene("Map");  // another scene of the table is not the game's
    Step(2);
    EXPECT_FALSE(task->completed);
    EXPECT_EQ(music.enables, 0);

    platform::Scene* farm = engine.CreateScene("Farm");
    // Creating the scene changes nothing by itself; the task notices it in the following Step.
    EXPECT_FALSE(task->completed);
    Step();
    EXPECT_TRUE(task->completed);
    EXPECT_EQ(engine.GetActiveScene(), farm);
    EXPECT_EQ(music.enables, 1);
    EXPECT_TRUE(controller->isEnabled);
    // A task that went on polling after completion would raise the count during these frames.
    Step(10);
    EXPECT_EQ(music.enables, 1);
}

TEST_F(TaskStartGameTest, TheEndTaskDisablesTheGame) {
    controller->Enable();
    auto* task = MakeTask<TaskEndGame>();
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_FALSE(controller->isEnabled);
}
