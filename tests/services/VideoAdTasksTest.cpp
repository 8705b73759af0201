/*
 * Checks the two start-up tasks against a real video ad system: one initializes it, the other asks
 * for a preload and completes on the answer or after a time-out. Start-up must go on in every case
 * tried here, be it a video, silence or a refusal. The fixture binds the system before it injects
 * the tasks, which find it through the container.
 */
#include "services/VideoAdTasks.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "data/ConfigurationStaticModel.h"
#include "data/GameStaticModel.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "services/VideoAdSystem.h"

namespace {

using services::TaskPreloadVideoAd;
using services::VideoAdSystem;

// A provider that says it has a video only when told.
class QuietProvider : public services::VideoAdProvider {
public:
    // The class overrides nothing, so a preload stays without a reply until this is called.
    void Tell() { VideoReceived(); }
};

class VideoAdTasksTest : public testsupport::EngineFixture {
protected:
    VideoAdTasksTest() {
        config->video_ads_enabled = true;
        config->max_daily_video_ads = 5;
        staticModel->config["config"] = config;
        container.BindInstance<corebase::IGameStaticModel>(staticModel);
        container.BindInstance<platform::IPreferenceStore>(std::make_shared<platform::MemoryPreferenceStore>());
        auto* scene = engine.CreateScene("Init");
        system = scene->CreateRoot("Videos")->AddComponent<VideoAdSystem>();
        provider = system->gameObject()->AddComponent<QuietProvider>();
        system->adProviders.emplace_back(provider);
        container.Inject(*system);
        // Has to come before the tasks are injected below, as they depend on this binding.
        container.Bind<VideoAdSystem>().FromInstance(system);
        init = scene->CreateRoot("Init")->AddComponent<services::TaskInitVideoAds>();
        preload = scene->CreateRoot("Preload")->AddComponent<TaskPreloadVideoAd>();
        container.Inject(*init);
        container.Inject(*preload);
    }
    std::shared_ptr<corebase::ConfigurationStaticModel> config = std::make_shared<corebase::ConfigurationStaticModel>();
    std::shared_ptr<corebase::GameStaticModel<>> staticModel = std::make_shared<corebase::GameStaticModel<>>();
    kernel::DiContainer container;
    VideoAdSystem* system;
    QuietProvider* provider;
    services::TaskInitVideoAds* init;
    TaskPreloadVideoAd* preload;
};

}  // namespace

TEST_F(VideoAdTasksTest, ThePreloadCompletesWithTheAnswerOrAfterItsTimeOut) {
    init->DoStart();
    EXPECT_TRUE(init->completed);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# Video system initialization DONE."));

    // Given in seconds, as the console line below shows.
    preload->timeOut = 2;
    preload->DoStart();
    Step(30);
    EXPECT_FALSE(preload->completed);
    provider->Tell();
    EXPECT_TRUE(preload->completed);

    // The network never says it has none: the task goes on after its time-out.
    preload->completed = false;
    preload->DoStart();
    // The limit of 2 s lies between step 119 and step 121, which pins it from both sides.
    Step(119);
    EXPECT_FALSE(preload->completed);
    Step(2);
    EXPECT_TRUE(preload->completed);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "#Video# No answer to the preload after 2 s; going on without a video."));
    provider->Tell();  // a late answer changes nothing
    EXPECT_TRUE(preload->completed);

    // The system answers false at once, and the task takes that as done: it waits for an answer,
    // not for a video.
    config->video_ads_enabled = false;  // refused: completes at once
    preload->completed = false;
    preload->DoStart();
    EXPECT_TRUE(preload->completed);
}
