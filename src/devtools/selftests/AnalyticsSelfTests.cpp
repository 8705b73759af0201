/*
 * Feeds sample events to the game-analytics provider, starts the attribution provider, and
 * forwards two buttons to the rewarded video service. The two provider tests do all their work in
 * Start and report there. The video component reports nothing: it takes its service in Inject, and
 * the button handlers use it unchecked, so injection has to come before the first click.
 */
#include "devtools/selftests/AnalyticsSelfTests.h"

#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/Test.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "services/analytics/AppsFlyerAnalyticsProvider.h"
#include "services/VideoAdSystem.h"
#include "services/analytics/GameAnalyticsProvider.h"

namespace devtools {

void TestGameAnalytics::Start() {
    auto _analyticsProvider = Test::SceneContainer().Resolve<services::GameAnalyticsProvider>();
    // Each event is a local passed by address, so it is valid only until Start returns. The assert
    // messages name the kind of event that was refused.
    kernel::BusinessEvent business("test_item", "1234", 1, "1", "Gems", "receipt_01", "", "");
    IntegrationTest::Assert(_analyticsProvider->SendEvent(&business), "Business event failed");
    kernel::DesignEvent design("design_event", std::nullopt, std::vector<std::string>{"CATEGORY_A", "CATEGORY_B"}, 0.0f);
    IntegrationTest::Assert(_analyticsProvider->SendEvent(&design), "Design event failed");
    kernel::ErrorEvent error("info_event", kernel::ErrorEvent::ESeverity::Info, "Info message");
    IntegrationTest::Assert(_analyticsProvider->SendEvent(&error), "Error event failed");
    kernel::ResourceEvent resource(kernel::ResourceEvent::EType::Addition, "pack", "gems_pack_01", 10, "gems");
    IntegrationTest::Assert(_analyticsProvider->SendEvent(&resource), "Resource event failed");
    IntegrationTest::Pass();
}

// No result is read from Initialize: reaching the next line is the whole condition for passing.
void TestAppsFlyer::Start() {
    Test::SceneContainer().Resolve<services::AppsFlyerAnalyticsProvider>()->Initialize();
    IntegrationTest::Pass();
}

void TestVideoSystem::Inject(kernel::DiContainer& container) {
    _videoAdSystem = container.Resolve<services::VideoAdSystem>();
}

void TestVideoSystem::OnPreloadVideoButtonClick() { _videoAdSystem->PreloadVideo(nullptr); }

void TestVideoSystem::OnShowVideoButtonClick() { _videoAdSystem->ShowVideo("TEST", nullptr); }

}  // namespace devtools
