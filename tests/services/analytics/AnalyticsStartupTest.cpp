/*
 * Drives the start-up components by hand: one hands the local user's id to the analytics provider,
 * one completes without needing a container, and one initialises the provider. A recording
 * provider takes the hub's place, so the tests can read back the id and the count.
 */
#include "services/analytics/AnalyticsStartup.h"

#include <gtest/gtest.h>

#include "AnalyticsTestSupport.h"

namespace {

class AnalyticsStartupTest : public testsupport::EngineFixture {
protected:
    kernel::DiContainer container;
    // Has to stay above staticData, whose initialiser passes this pointer on; members are
    // initialised in declaration order.
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::shared_ptr<corebase::GameStaticModel<>> staticData = testsupport::StaticDataWithResources(analytics);
};

}  // namespace

TEST_F(AnalyticsStartupTest, TheAppLaunchGivesTheHubTheLocalPlayersIdAndCompletes) {
    staticData->SetLocalUserId("player-42");
    container.BindInstance<kernel::IAnalyticsProvider>(analytics);
    container.BindInstance<corebase::IGameStaticModel>(staticData);
    auto* task = engine.CreateScene("Init")->CreateRoot("Track")->AddComponent<services::TaskTrackAppLaunch>();
    task->Inject(container);
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_EQ(analytics->userId, "player-42");
}

TEST_F(AnalyticsStartupTest, TheAnalyticsTaskRunsOnceAndTheStarterInitialisesOnInjection) {
    auto* task = engine.CreateScene("Init")->CreateRoot("Init")->AddComponent<services::TaskInitAnalytics>();
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_TRUE(task->dontRunAgain);

    container.BindInstance<kernel::IAnalyticsProvider>(analytics);
    auto* starter = engine.CreateScene("S")->CreateRoot("Analytics")->AddComponent<services::InitializeAnalytics>();
    starter->Inject(container);
    // Injection only supplies the provider. The count moves from 0 to 1 with OnInject, so both
    // calls are needed, in this order.
    EXPECT_EQ(analytics->initializeCount, 0);
    starter->OnInject();
    EXPECT_EQ(analytics->initializeCount, 1);
}
