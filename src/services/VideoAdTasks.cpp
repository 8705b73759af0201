/*
 * Runs the video service's set-up and first preload as start-up tasks. The preload task races the
 * service's answer against a timer, and whichever comes first completes it.
 */
#include "services/VideoAdTasks.h"

#include "platform/core/Log.h"
#include "platform/scene/SceneFields.h"
#include "services/VideoAdSystem.h"

namespace services {

void TaskInitVideoAds::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    videoAdSystem = container.TryResolve<VideoAdSystem>();
}

void TaskInitVideoAds::DoStart() {
    if (videoAdSystem)
        videoAdSystem->Initialize();
    else
        platform::Log::Error("#Video# No video service is bound; rewarded videos are off");
    // Completes without a service too, so start-up goes on.
    Complete();
}

void TaskPreloadVideoAd::Deserialize(platform::SceneFields& fields) {
    Task::Deserialize(fields);
    timeOut = fields.Float("timeOut", timeOut);
}

void TaskPreloadVideoAd::Inject(kernel::DiContainer& container) {
    Task::Inject(container);
    videoAdSystem = container.TryResolve<VideoAdSystem>();
}

void TaskPreloadVideoAd::DoStart() {
    const int run = ++run_;
    if (!videoAdSystem) {
        Complete();
        return;
    }
    // The timer starts first because a refused preload answers inside the call below, and that
    // answer stops the timer.
    timeOutRoutine_ = StartRoutine(TimeOut(timeOut));
    platform::Ref<TaskPreloadVideoAd> self(this);
    videoAdSystem->PreloadVideo([self, run](bool) {
        TaskPreloadVideoAd* task = self.Get();
        if (!task || task->run_ != run || task->completed) return;
        task->StopRoutine(task->timeOutRoutine_);
        task->Complete();
    });
}

// Makes a pending answer stale: a start numbered 1 is followed by a stop that moves the number to
// 2, so the answer holding 1 is ignored.
void TaskPreloadVideoAd::DoStop() { ++run_; }

platform::Routine TaskPreloadVideoAd::TimeOut(float seconds) {
    co_await platform::WaitSeconds(seconds);
    if (completed) co_return;
    platform::Log::Info("#Video# No answer to the preload after " + std::to_string(static_cast<int>(seconds)) +
                        " s; going on without a video.");
    Complete();
}

}  // namespace services
