#pragma once
// The rewarded-video service as the screens and the game ask it: prepare a
// video, show one for a placement ("bird_video", "welcome_back", "boost"),
// and whether one is ready. This scene component is the contract and the
// service with no ad provider: nothing is ever ready, so every answer is
// false. The ad providers, the daily cap and the analytics records arrive
// with the providers, by overriding these operations.
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace services {

class VideoAdSystem : public platform::Component {
public:
    using Done = std::function<void(bool)>;

    // Once, from the start-up task of the video ads.
    virtual void Initialize() {}
    // `done` (may be empty) gets true when a provider has a video ready.
    virtual void PreloadVideo(Done done) {
        if (done) done(false);
    }
    // `done` (may be empty) gets true only when a video was watched to the end and rewarded.
    virtual void ShowVideo(const std::string& context, Done done) {
        (void)context;
        if (done) done(false);
    }
    // False at the daily cap; otherwise true when any provider has a video ready.
    virtual bool IsVideoAvailable() { return false; }
};

}  // namespace services
