#pragma once
// The start-up tasks of the rewarded videos.
//
// TaskInitVideoAds sets the video service up and completes.
// TaskPreloadVideoAd asks it to prepare a video and completes with the
// answer, whatever it is, or after `timeOut` seconds of game time without one
// (the ad network may never say that it has no video), logged
// "#Video# No answer to the preload after <n> s; going on without a video.".
//   {"type": "TaskPreloadVideoAd", "timeOut": 10}
#include <memory>

#include "kernel/tasks/Task.h"
#include "platform/core/Routine.h"

namespace services {

class VideoAdSystem;

class TaskInitVideoAds : public kernel::Task {
public:
    std::shared_ptr<VideoAdSystem> videoAdSystem;

    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
};

class TaskPreloadVideoAd : public kernel::Task {
public:
    float timeOut = 10;
    std::shared_ptr<VideoAdSystem> videoAdSystem;

    void Deserialize(platform::SceneFields& fields) override;
    void Inject(kernel::DiContainer& container) override;
    void DoStart() override;
    void DoStop() override;

private:
    platform::Routine TimeOut(float seconds);
    platform::RoutineHandle timeOutRoutine_;
    int run_ = 0;  // each start's answer is taken only by that start
};

}  // namespace services
