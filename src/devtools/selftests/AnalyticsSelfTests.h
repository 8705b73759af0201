#pragma once
// The analytics providers' self-tests (scene "TestAnalyticsController"): the
// game-analytics provider takes one record of each main kind, and the
// attribution provider starts. Beside them, two buttons of the video test
// scene ("TestVideoSystem") that ask the rewarded video service to preload
// and to show a video, with no callback.
#include <memory>

#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"

namespace services {
class VideoAdSystem;
}

namespace devtools {

class TestGameAnalytics : public platform::Component {
public:
    void Start() override;
};

class TestAppsFlyer : public platform::Component {
public:
    void Start() override;
};

class TestVideoSystem : public platform::Component, public kernel::IInjectable {
public:
    void Inject(kernel::DiContainer& container) override;
    void OnPreloadVideoButtonClick();
    void OnShowVideoButtonClick();

private:
    std::shared_ptr<services::VideoAdSystem> _videoAdSystem;
};

}  // namespace devtools
