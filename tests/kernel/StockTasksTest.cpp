/*
 * Loads a scene with one context and two tasks, then starts each task by hand and reads which
 * container InjectionSystem holds. That container is static state, so it outlives a single test
 * unless it is reset.
 */
#include "kernel/StockTasks.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "kernel/KernelComponents.h"
#include "kernel/di/CompositionRoot.h"
#include "kernel/di/InjectionSystem.h"

using namespace kernel;

namespace {

class StockTasksTest : public testsupport::EngineFixture {
protected:
    StockTasksTest() { RegisterKernelComponents(engine.registry()); }
    // Runs before the root and the engine are destroyed, so the static container is cleared while
    // they still exist and does not leak into the next test.
    ~StockTasksTest() override { InjectionSystem::SetContainer(nullptr); }
    CompositionRoot root{engine};
};

}  // namespace

TEST_F(StockTasksTest, SetSceneContextMakesTheScenesContainerTheCurrentOne) {
    engine.LoadSceneFromText("Game", R"({"objects":[
      {"name":"Context","components":[{"type":"SceneContext"}]},
      {"name":"Set","components":[{"type":"TaskSetSceneContext","sceneContext":"Context"}]},
      {"name":"Unset","components":[{"type":"TaskSetSceneContext"}]}]})",
                             platform::LoadSceneMode::Single);
    auto* task = engine.Find("Set")->GetComponent<TaskSetSceneContext>();
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_EQ(InjectionSystem::Container(), engine.Find("Context")->GetComponent<SceneContext>()->container());
    // Without a sceneContext the task sets null; it does not keep the container left by the first
    // task.
    engine.Find("Unset")->GetComponent<TaskSetSceneContext>()->DoStart();
    EXPECT_EQ(InjectionSystem::Container(), nullptr);
}
