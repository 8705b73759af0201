#pragma once
// Small promise-like units of work: an action, an error action, and actions
// chained after it with Then. Plain (runs at once), on a new thread, or as a
// frame routine on a scene component. Made by MicroTaskFactory.
#include <exception>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace kernel {

using Action = std::function<void()>;
using ErrorAction = std::function<void(std::exception_ptr)>;

// Text of an error object (for logs and tests).
std::string ErrorMessage(const std::exception_ptr& error);

class Promise {
public:
    virtual ~Promise() = default;
    virtual void Run() = 0;
    virtual Promise& Then(Action action) = 0;
};

class MicroTask : public Promise, public std::enable_shared_from_this<MicroTask> {
public:
    MicroTask() = default;
    MicroTask(Action work, ErrorAction onError);

    Promise& Then(Action action) override;
    void Run() override;
    virtual void SafeExecution();
    virtual void Dispose();

protected:
    friend class MicroTaskFactory;
    // The work followed by the chained actions.
    std::vector<Action> taskToRun{[] {}};
    std::vector<ErrorAction> taskOnError{[](std::exception_ptr) {}};
    void CallErrorActions(std::exception_ptr error);
};

class AsyncMicroTask : public MicroTask {
public:
    using MicroTask::MicroTask;
    ~AsyncMicroTask() override;
    // Starts a new thread that runs the work; returns at once.
    void Run() override;
    // Waits for the thread (for callers that need the result).
    void Join();

private:
    std::thread thread_;
};

class FrameRoutineMicroTask : public MicroTask {
public:
    using RoutineFactory = std::function<platform::Routine(ErrorAction)>;
    explicit FrameRoutineMicroTask(platform::Component* monob);
    FrameRoutineMicroTask(platform::Component* monob, RoutineFactory work, ErrorAction onError);

    Promise& Then(Action action) override;
    void SafeExecution() override;
    void Dispose() override;
    bool failed() const { return fail; }

private:
    friend class MicroTaskFactory;
    platform::Routine Outer(std::shared_ptr<MicroTask> self);

    RoutineFactory routineToRun;
    platform::Ref<platform::Component> monob;
    std::vector<Action> thenAction;
    bool fail = false;
};

class MicroTaskFactory {
public:
    static std::shared_ptr<MicroTask> CreateMicroTask(Action work, ErrorAction onError = nullptr);
    static std::shared_ptr<AsyncMicroTask> CreateAsyncMicroTask(Action work, ErrorAction onError = nullptr);
    static std::shared_ptr<FrameRoutineMicroTask> CreateFrameRoutineMicroTask(
        platform::Component* monob, FrameRoutineMicroTask::RoutineFactory work, ErrorAction onError = nullptr);
    // The shared filling step: the error action (the default one when none is
    // given) goes after those already there; the work replaces the do-nothing one.
    static void PopulateTask(MicroTask& task, Action work, ErrorAction onError);
    static void PopulateTask(FrameRoutineMicroTask& task, FrameRoutineMicroTask::RoutineFactory work,
                             ErrorAction onError);
    // Throws a plain error "task failed".
    static void DefaultErrorAction(std::exception_ptr error);
};

}  // namespace kernel
