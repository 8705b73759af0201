/*
 * Runs the task that initialises the bound PooledByTypeController, by hand in the order it needs:
 * Inject first, then DoStart. It ends completed with or without a controller.
 */
#include "presentation/mvc/TaskInitControllers.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

class TaskInitControllersTest : public testsupport::EngineFixture {};

}  // namespace

TEST_F(TaskInitControllersTest, InitialisesTheBoundControllerAndMarksItselfToRunOnce) {
    auto* scene = engine.CreateScene("S");
    auto* controller = scene->CreateRoot("Controllers")->AddComponent<presentation::PooledByTypeController>();
    kernel::DiContainer container;
    // Binds the existing component, so the flag checked below belongs to the same object that the
    // task received.
    container.Bind<presentation::PooledByTypeController>().FromInstance(controller);
    auto* task = scene->CreateRoot("Init")->AddComponent<game::TaskInitControllers>();
    task->Inject(container);
    task->DoStart();
    EXPECT_TRUE(controller->isInitialized());
    EXPECT_TRUE(task->completed);
    EXPECT_TRUE(task->dontRunAgain);
}

TEST_F(TaskInitControllersTest, WithoutAControllerLogsAndCompletes) {
    auto* task = engine.CreateScene("S")->CreateRoot("Init")->AddComponent<game::TaskInitControllers>();
    // Left empty on purpose: the missing binding must come out as a logged error, not as a task
    // that stays incomplete.
    kernel::DiContainer container;
    task->Inject(container);
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no PooledByTypeController is bound"));
}
