#pragma once
// The analytics providers' self-tests (scene "TestAnalyticsController"): the
// game-analytics provider takes one record of each main kind, and the
// attribution provider starts; the resource-id rule of the game-analytics
// provider is checked on the game's resource names. Beside them, two buttons of the video test
// scene ("TestVideoSystem") that ask the rewarded video service to preload
// and to show a video, with no callback.
#include <memory>
#include <string>
#include <vector>

#include "devtools/selftests/Test.h"
#include "kernel/di/DiContainer.h"
#include "platform/scene/Component.h"

namespace services {
class GameAnalyticsProvider;
class VideoAdSystem;
}  // namespace services

namespace devtools {

class TestGameAnalytics : public platform::Component {
public:
    void Start() override;
};

class TestAppsFlyer : public platform::Component {
public:
    void Start() override;
};

// Each of the names must be a valid resource id for the provider, and the
// provider's cleaning of "characters_currency" must drop the underscore.
class TestGameAnalyticsResourceNames : public Test {
public:
    void Inject(kernel::DiContainer& container) override;

protected:
    void SetupData() override;
    void DoTest() override;

private:
    std::shared_ptr<services::GameAnalyticsProvider> _gameAnalyticsProvider;  // taken, not used
    std::vector<std::string> _resourceNames;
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
