/*
 * Runs the stop task against a container with a counting engine and then against an empty one, and
 * expects it to complete both times. Inject comes before DoStart, because the container is how the
 * engine reaches the task.
 */
#include "server/engine/TaskStopWebCallEngine.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace {

class CountingEngine : public server::IWebCallEngine {
public:
    int stops = 0;
    void AddNewCall(std::shared_ptr<server::CallBase>) override {}
    void InitEngine() override {}
    void Stop() override { ++stops; }
};

class TaskStopWebCallEngineTest : public testsupport::EngineFixture {};

}  // namespace

TEST_F(TaskStopWebCallEngineTest, StopsTheBoundEngineAndCompletesAlsoWithoutOne) {
    auto callEngine = std::make_shared<CountingEngine>();
    kernel::DiContainer container;
    container.BindInstance<server::IWebCallEngine>(callEngine);
    auto* scene = engine.CreateScene("S");
    auto* task = scene->CreateRoot("Stop")->AddComponent<server::TaskStopWebCallEngine>();
    task->Inject(container);
    task->DoStart();
    EXPECT_EQ(callEngine->stops, 1);
    EXPECT_TRUE(task->completed);

    auto* lone = scene->CreateRoot("Lone")->AddComponent<server::TaskStopWebCallEngine>();
    // An empty container leaves the task nothing to stop, and it must complete all the same.
    kernel::DiContainer empty;
    lone->Inject(empty);
    lone->DoStart();
    EXPECT_TRUE(lone->completed);
}
