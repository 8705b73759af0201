/*
 * Runs the three kinds of micro-task, plain, threaded and frame routine, through success and
 * failure. Each is built with its work and an optional error action, gets follow-ups through Then,
 * and does nothing until Run. Follow-ups come after the work in the order they were added and are
 * skipped once the work fails. Without an error action a failure turns into a "task failed"
 * exception, which surfaces differently for each kind.
 */
#include "kernel/tasks/MicroTask.h"

#include <atomic>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/scene/Scene.h"

using namespace kernel;

namespace {

class MicroTaskTest : public testsupport::EngineFixture {
protected:
    // Frame routines need a component to run on, so every test gets a bare one in its own scene.
    void SetUp() override { owner = engine.CreateScene("S")->CreateRoot("Owner")->AddComponent<platform::Component>(); }
    platform::Component* owner = nullptr;
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(MicroTaskTest, PlainTaskRunsWorkThenFollowUpsInsideRun) {
    auto task = MicroTaskFactory::CreateMicroTask([&] { trace.push_back("work"); });
    task->Then([&] { trace.push_back("a"); }).Then([&] { trace.push_back("b"); });
    // Creating the task and adding follow-ups only stores them; nothing has run yet.
    EXPECT_TRUE(trace.empty());
    task->Run();
    EXPECT_EQ(trace, (std::vector<std::string>{"work", "a", "b"}));
    task->Run();  // disposed: nothing left to do
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(MicroTaskTest, FailingWorkCallsTheErrorActionOnceAndSkipsFollowUps) {
    int errors = 0;
    std::string message;
    auto task = MicroTaskFactory::CreateMicroTask([] { throw std::runtime_error("broken"); },
                                                  [&](std::exception_ptr e) {
                                                      ++errors;
                                                      message = ErrorMessage(e);
                                                  });
    task->Then([&] { trace.push_back("never"); });
    // Run returns normally here, since the error action has dealt with the exception.
    task->Run();
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, "broken");
    EXPECT_TRUE(trace.empty());
}

TEST_F(MicroTaskTest, WithoutAnErrorActionAFailureThrowsTaskFailed) {
    auto task = MicroTaskFactory::CreateMicroTask([] { throw std::runtime_error("broken"); });
    try {
        task->Run();
        FAIL() << "expected a throw";
    } catch (const std::exception& e) {
        // The default action throws an exception of its own, so the original text "broken" does
        // not reach the caller.
        EXPECT_STREQ(e.what(), "task failed");
    }
}

TEST_F(MicroTaskTest, AsyncTaskRunsOnItsOwnThread) {
    std::atomic<bool> ran{false};
    // Written on the worker thread and read only after Join, so it needs no atomic.
    std::thread::id worker;
    auto task = MicroTaskFactory::CreateAsyncMicroTask([&] { worker = std::this_thread::get_id(); });
    task->Then([&] { ran = true; });
    task->Run();
    task->Join();
    EXPECT_TRUE(ran);
    EXPECT_NE(worker, std::this_thread::get_id());
}

TEST_F(MicroTaskTest, AsyncTaskFailureWithTheDefaultActionIsLoggedNotFatal) {
    auto task = MicroTaskFactory::CreateAsyncMicroTask([] { throw std::runtime_error("off thread"); });
    task->Run();
    // An exception that leaves a thread's function ends the process, so the failure has to be
    // caught on the worker, where it becomes a log line. Join makes sure that line is written
    // before the check.
    task->Join();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Async micro-task failed: task failed"));
}

TEST_F(MicroTaskTest, FrameRoutineTaskRunsFollowUpsOnceAfterTheRoutineEnds) {
    // A coroutine lambda reaches its captures through the lambda object, so the callable has to
    // outlive the routine; the task stays in scope until the last step.
    auto task = MicroTaskFactory::CreateFrameRoutineMicroTask(owner, [&](ErrorAction) -> platform::Routine {
        trace.push_back("step 1");
        co_await platform::NextFrame();
        trace.push_back("step 2");
    });
    task->Then([&] { trace.push_back("then"); });
    task->Run();
    // The routine runs inside Run up to its first wait; the rest needs further frames.
    EXPECT_EQ(trace, (std::vector<std::string>{"step 1"}));
    Step();
    Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"step 1", "step 2", "then"}));
}

TEST_F(MicroTaskTest, FrameRoutineTaskThatReportsAnErrorSkipsFollowUps) {
    int errors = 0;
    auto task = MicroTaskFactory::CreateFrameRoutineMicroTask(
        owner,
        [&](ErrorAction fail) -> platform::Routine {
            co_await platform::NextFrame();
            // The error is reported by a call, not thrown, so the routine then ends normally. The
            // task must remember the failure, or it would run its follow-ups.
            fail(std::make_exception_ptr(std::runtime_error("download failed")));
        },
        [&](std::exception_ptr) { ++errors; });
    task->Then([&] { trace.push_back("then"); });
    task->Run();
    Step(3);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(task->failed());
    EXPECT_TRUE(trace.empty());
}

TEST_F(MicroTaskTest, FrameRoutineTaskWithTheDefaultActionEndsTheRoutineWithTaskFailed) {
    auto task = MicroTaskFactory::CreateFrameRoutineMicroTask(owner, [&](ErrorAction fail) -> platform::Routine {
        // With no error action given, this call itself throws, which is why the next line is not
        // reached.
        fail(std::make_exception_ptr(std::runtime_error("x")));
        trace.push_back("never");
        // There is no co_await in this lambda, so this statement is what makes it a coroutine.
        co_return;
    });
    task->Then([&] { trace.push_back("then"); });
    task->Run();
    Step(2);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "task failed"));
}
