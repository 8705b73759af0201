/*
 * Runs a piece of work and its chained actions with common error handling, at once, on a thread or
 * as a frame routine. SafeExecution passes a thrown error to the error actions, and disposal then
 * empties the task, so it serves one run. The frame routine version keeps its chained actions in a
 * separate list until the routine ends, and takes the routine's errors through a callback.
 */
#include "kernel/tasks/MicroTask.h"

#include <stdexcept>

#include "platform/core/Log.h"

namespace kernel {

std::string ErrorMessage(const std::exception_ptr& error) {
    if (!error) return {};
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

MicroTask::MicroTask(Action work, ErrorAction onError) {
    taskToRun = {std::move(work)};
    taskOnError = {std::move(onError)};
}

Promise& MicroTask::Then(Action action) {
    taskToRun.push_back(std::move(action));
    return *this;
}

void MicroTask::Run() { SafeExecution(); }

void MicroTask::CallErrorActions(std::exception_ptr error) {
    // A copy is walked because an error action may dispose the task and so clear the list.
    auto actions = taskOnError;
    for (auto& a : actions)
        if (a) a(error);
}

void MicroTask::SafeExecution() {
    try {
        // The first throw skips the remaining actions, chained ones included.
        for (auto& action : taskToRun)
            if (action) action();
    } catch (...) {
        // An error action that throws (the default one) leaves the task undisposed.
        CallErrorActions(std::current_exception());
    }
    // Clearing the lists releases what the actions captured, including a reference back to this
    // task.
    Dispose();
}

void MicroTask::Dispose() {
    taskToRun.clear();
    taskOnError.clear();
}

AsyncMicroTask::~AsyncMicroTask() {
    // The thread's lambda may drop the last reference, so this can run on that very thread, which
    // cannot join itself and is detached. Destroying a std::thread that is still joinable would
    // end the process.
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id())
        thread_.detach();
    else
        thread_.join();
}

void AsyncMicroTask::Run() {
    // A finished thread stays joinable until it is joined, so a second Run before that does
    // nothing.
    if (thread_.joinable()) return;
    // The captured reference keeps the task alive while the thread works; a shared_ptr must
    // already own the task.
    auto self = shared_from_this();
    thread_ = std::thread([self] {
        try {
            self->SafeExecution();
        } catch (const std::exception& e) {
            // Nothing may escape a thread: that would end the process.
            platform::Log::Error(std::string("Async micro-task failed: ") + e.what());
        }
    });
}

void AsyncMicroTask::Join() {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

FrameRoutineMicroTask::FrameRoutineMicroTask(platform::Component* m) : monob(m) {
    // This action comes first, so the failure is recorded even when a later error action throws.
    taskOnError = {[this](std::exception_ptr) { fail = true; }};
}

FrameRoutineMicroTask::FrameRoutineMicroTask(platform::Component* m, RoutineFactory work, ErrorAction onError)
    : FrameRoutineMicroTask(m) {
    routineToRun = std::move(work);
    taskOnError.push_back(std::move(onError));
}

Promise& FrameRoutineMicroTask::Then(Action action) {
    thenAction.push_back(std::move(action));
    return *this;
}

void FrameRoutineMicroTask::SafeExecution() {
    try {
        platform::Component* owner = monob.Get();
        // Thrown inside the try so that a lost component reaches the error actions like any other
        // failure to start.
        if (!owner) throw std::runtime_error("the micro-task's component is gone");
        // The routine holds a shared reference because its body uses this task across frames.
        owner->StartRoutine(Outer(shared_from_this()));
    } catch (...) {
        CallErrorActions(std::current_exception());
    }
}

platform::Routine FrameRoutineMicroTask::Outer(std::shared_ptr<MicroTask> keepAlive) {
    platform::Component* owner = monob.Get();
    if (owner && routineToRun) {
        auto work = owner->StartRoutine(routineToRun([this](std::exception_ptr e) { CallErrorActions(e); }));
        co_await platform::WaitFor(work);
    }
    // The flag is read only after the wait, when the work has had its chance to report an error. A
    // failure skips the chained actions, but the task is still disposed.
    if (!fail) {
        auto actions = thenAction;
        for (auto& a : actions)
            if (a) a();
    }
    Dispose();
    (void)keepAlive;
}

// The fail flag is left alone, so failed() still answers after disposal.
void FrameRoutineMicroTask::Dispose() {
    MicroTask::Dispose();
    routineToRun = nullptr;
    thenAction.clear();
    monob.Reset();
}

std::shared_ptr<MicroTask> MicroTaskFactory::CreateMicroTask(Action work, ErrorAction onError) {
    auto task = std::make_shared<MicroTask>();
    PopulateTask(*task, std::move(work), std::move(onError));
    return task;
}

std::shared_ptr<AsyncMicroTask> MicroTaskFactory::CreateAsyncMicroTask(Action work, ErrorAction onError) {
    auto task = std::make_shared<AsyncMicroTask>();
    PopulateTask(*task, std::move(work), std::move(onError));
    return task;
}

std::shared_ptr<FrameRoutineMicroTask> MicroTaskFactory::CreateFrameRoutineMicroTask(
    platform::Component* monob, FrameRoutineMicroTask::RoutineFactory work, ErrorAction onError) {
    auto task = std::make_shared<FrameRoutineMicroTask>(monob);
    PopulateTask(*task, std::move(work), std::move(onError));
    return task;
}

void MicroTaskFactory::PopulateTask(MicroTask& task, Action work, ErrorAction onError) {
    task.taskOnError.push_back(onError ? std::move(onError) : ErrorAction(&DefaultErrorAction));
    // Slot 0 holds the placeholder, so actions chained earlier stay behind the work. The list must
    // not be empty, as it is after Dispose.
    task.taskToRun.front() = std::move(work);
}

void MicroTaskFactory::PopulateTask(FrameRoutineMicroTask& task, FrameRoutineMicroTask::RoutineFactory work,
                                    ErrorAction onError) {
    task.taskOnError.push_back(onError ? std::move(onError) : ErrorAction(&DefaultErrorAction));
    task.routineToRun = std::move(work);
}

// Through this, a plain task that fails without an error action of its own throws out of Run to
// the caller, while the threaded one logs the message.
void MicroTaskFactory::DefaultErrorAction(std::exception_ptr /*error*/) { throw std::runtime_error("task failed"); }

}  // namespace kernel
