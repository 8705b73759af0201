/*
 * Runs the video provider against a scripted ad network, first alone and then beneath the video
 * service. The network's notices arrive when the engine steps, and each is followed along three
 * outputs: the callbacks given to the provider, the events on the bus and the analytics records.
 * The tests compare whole lists, so a missing, repeated or misplaced notice fails them. The second
 * fixture reuses the first and adds the configuration, server time and preferences the service is
 * injected with.
 */
#include "services/IronSourceVideoProvider.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "data/ConfigurationStaticModel.h"
#include "data/GameStaticModel.h"
#include "kernel/bus/MessageBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/testing/ScriptedAdMediation.h"
#include "server/ServerTimeController.h"
#include "server/account/UserModel.h"
#include "services/VideoAdSystem.h"
#include "services/VideoEvents.h"

namespace {

using platform::ScriptedAdMediation;
using services::IronSourceVideoProvider;
using services::VideoAdSystem;
using Categories = std::vector<std::string>;

// Writes the provider's bus events as words.
struct BusSpy {
    std::vector<std::string> heard;
    void Started(const services::StartedVideo& e) { heard.push_back("started " + e.type); }
    void Closed(const services::ClosedVideo& e) { heard.push_back("closed " + e.type); }
    void Rewarded(const services::RewardedVideo&) { heard.push_back("rewarded"); }
    void Failed(const services::FailedVideo&) { heard.push_back("failed"); }
};

class IronSourceVideoProviderTest : public testsupport::EngineFixture {
protected:
    IronSourceVideoProviderTest() {
        settings->androidGameId = "app-key-1";
        user->id_user = "U-9";
        // The container, the provider and the tests share these objects, so a test can change the
        // network's script after injection and the provider sees it.
        container.BindInstance(settings);
        container.BindInstance(user, "localplayer");
        container.BindInstance<kernel::IAnalyticsProvider>(analytics);
        container.BindInstance<kernel::IMessageBus>(bus);
        container.BindInstance<platform::IAdMediation>(network);
        bus->Subscribe<services::StartedVideo, &BusSpy::Started>(&spy);
        bus->Subscribe<services::ClosedVideo, &BusSpy::Closed>(&spy);
        bus->Subscribe<services::RewardedVideo, &BusSpy::Rewarded>(&spy);
        bus->Subscribe<services::FailedVideo, &BusSpy::Failed>(&spy);
        scene = engine.CreateScene("Init");
        provider = scene->CreateRoot("VideoAds")->AddComponent<IronSourceVideoProvider>();
        // Injection comes after the bindings above, and before any test calls Initialize.
        container.Inject(*provider);
        // The first test expects the network's adapter debugging and its integration check to have
        // been turned on in this debug build.
        provider->isDebugBuild = true;
        // Each callback appends words to one list, so the tests see both which callbacks ran and
        // in what order.
        provider->SetCallbacks([this] { calls.push_back("received"); }, [this] { calls.push_back("not received"); },
                               [this](const std::string& name, bool rewarded) {
                                   calls.push_back("finished " + name + (rewarded ? " rewarded" : " unrewarded"));
                               },
                               [this] { calls.push_back("canceled"); }, [this] { calls.push_back("playback failed"); },
                               [this] { calls.push_back("offerwall opened"); },
                               [this] { calls.push_back("offerwall closed"); });
    }
    std::vector<std::string> DesignNames() const {
        std::vector<std::string> out;
        for (const auto& d : analytics->designs) out.push_back(d.Name);
        return out;
    }

    std::shared_ptr<services::IronSourceSettings> settings = std::make_shared<services::IronSourceSettings>();
    std::shared_ptr<server::UserModel> user = std::make_shared<server::UserModel>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    // The network needs the engine to deliver its notices; the engine belongs to the base class
    // and so already exists here.
    std::shared_ptr<ScriptedAdMediation> network = std::make_shared<ScriptedAdMediation>(engine);
    BusSpy spy;
    kernel::DiContainer container;
    // The scene and the provider are held as plain pointers, since the engine owns them. After
    // DestroyImmediate on its object the provider pointer must not be used.
    platform::Scene* scene;
    IronSourceVideoProvider* provider;
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(IronSourceVideoProviderTest, InitializeStartsTheNetworkForThePlayer) {
    provider->Initialize();
    EXPECT_EQ(provider->AdProvider(), services::EProvider::IronSource);
    EXPECT_EQ(network->listeners.size(), 1u);
    EXPECT_TRUE(network->clientSideRewards);
    EXPECT_TRUE(network->adaptersDebug);
    EXPECT_EQ(network->validations, 1);
    EXPECT_EQ(network->userId, "U-9");
    EXPECT_EQ(network->appKey, "app-key-1");
    EXPECT_TRUE(network->networkTracking);
    provider->OnApplicationPause(true);
    EXPECT_EQ(network->pauses, std::vector<bool>{true});
    // Destroying the object has to remove the provider from the network's listeners; otherwise a
    // later notice would reach a dead component.
    engine.DestroyImmediate(provider->gameObject());
    EXPECT_TRUE(network->listeners.empty()) << "disposed with its object";
}

TEST_F(IronSourceVideoProviderTest, AClosedVideoFinishesRewardedOnlyAfterTheRewardNotice) {
    provider->Initialize();
    network->SetAvailable(true);
    // The network's notices are delivered by the engine's step, so nothing is in the lists before
    // it.
    Step();
    EXPECT_EQ(calls, std::vector<std::string>{"received"});
    // The record for a received video is filed under "Videos", those for playing one under
    // "Video"; both spellings are expected exactly.
    EXPECT_EQ(analytics->designs.back().Categories, (Categories{"Videos", "IronSource", "Rewarded Video"}));

    ASSERT_TRUE(provider->ShowVideo());
    Step();
    // This time the video closes without a reward notice. The reward of the first show must not
    // carry over, so the second finish is unrewarded.
    network->outcome = ScriptedAdMediation::Outcome::Closed;
    ASSERT_TRUE(provider->ShowVideo());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"received", "finished IronSource rewarded",
                                                "finished IronSource unrewarded"}));
    // In the first show the reward notice comes before the close, and the finished callback runs
    // at the close with the reward already noted. The second show adds only Opened and Closed.
    EXPECT_EQ(DesignNames(), (std::vector<std::string>{"Received", "Opened", "Rewarded", "Closed", "Opened", "Closed"}));
    EXPECT_EQ(analytics->designs[1].Categories, (Categories{"Video", "IronSource", "Rewarded Video"}));
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"started Rewarded Video", "rewarded", "closed Rewarded Video",
                                                   "started Rewarded Video", "closed Rewarded Video"}));
}

TEST_F(IronSourceVideoProviderTest, FailuresAreDesignRecordsNamedByTheirCode) {
    provider->Initialize();
    // A refused show is not silent: besides returning false it runs the playback failed callback,
    // publishes a failed event and sends the VideoNotLoaded record.
    EXPECT_FALSE(provider->ShowVideo()) << "no video yet";
    network->SetAvailable(true);
    Step();
    network->outcome = ScriptedAdMediation::Outcome::Failed;
    // Code 520 has a name, NoInternetConnection. Code 777, used next, has none, so its digits
    // become the record's name.
    network->failureCode = 520;
    // True means only that the show was started; the failure arrives in the following step.
    ASSERT_TRUE(provider->ShowVideo());
    Step();
    network->failureCode = 777;
    ASSERT_TRUE(provider->ShowVideo());
    Step();
    EXPECT_EQ(DesignNames(), (std::vector<std::string>{"VideoNotLoaded", "Received", "NoInternetConnection", "777"}));
    // Failure records carry "Failed" as a fourth category after the three that playing records
    // have.
    EXPECT_EQ(analytics->designs[0].Categories, (Categories{"Video", "IronSource", "Rewarded Video", "Failed"}));
    EXPECT_FALSE(analytics->designs[0].Parameters);
    EXPECT_EQ(spy.heard, (std::vector<std::string>{"failed", "failed", "failed"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"playback failed", "received", "playback failed", "playback failed"}));
}

TEST_F(IronSourceVideoProviderTest, TheOfferwallIsTheNetworks) {
    provider->Initialize();
    EXPECT_FALSE(provider->IsOfferwallAvailable());
    network->offerwallAvailable = true;
    // The opened and closed notices both arrive within the single step below.
    EXPECT_TRUE(provider->ShowOfferWall());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"offerwall opened", "offerwall closed"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#video# native offerwall closed"));
}

// The video service over this provider and a scripted network, as the shipped scenes place them.
class VideoServiceOverTheNetworkTest : public IronSourceVideoProviderTest {
protected:
    // The base fixture has already built and injected the provider, so only the service's own
    // needs are bound here. The configuration is filled in before the service is initialised.
    VideoServiceOverTheNetworkTest() {
        config->video_ads_enabled = true;
        config->max_daily_video_ads = 5;
        // The name here matches the provider added to the service below.
        config->video_ad_providers_order = {"IronSource"};
        staticModel->config["config"] = config;
        // A fixed server time keeps the tests independent of the day on which they run.
        serverTime->SetServerReferenceTime(1709632800);
        container.BindInstance<corebase::IGameStaticModel>(staticModel);
        container.BindInstance(serverTime);
        container.BindInstance<platform::IPreferenceStore>(preferences);
        system = scene->CreateRoot("System")->AddComponent<VideoAdSystem>();
        // The provider has to be in the list before Initialize, which sets up the service with it.
        system->adProviders.emplace_back(provider);
        container.Inject(*system);
        system->Initialize();
    }
    // Each answer is appended, not overwritten, so a test also notices a callback that runs twice.
    VideoAdSystem::Done Record() {
        return [this](bool v) { answers.push_back(v); };
    }

    std::shared_ptr<corebase::ConfigurationStaticModel> config = std::make_shared<corebase::ConfigurationStaticModel>();
    std::shared_ptr<corebase::GameStaticModel<>> staticModel = std::make_shared<corebase::GameStaticModel<>>();
    // The time controller gets a bus of its own, so its messages cannot reach the spy.
    std::shared_ptr<server::ServerTimeController> serverTime =
        std::make_shared<server::ServerTimeController>(std::make_shared<kernel::MessageBusController>());
    std::shared_ptr<platform::MemoryPreferenceStore> preferences = std::make_shared<platform::MemoryPreferenceStore>();
    VideoAdSystem* system;
    std::vector<bool> answers;
};

TEST_F(VideoServiceOverTheNetworkTest, WithoutANetworkVideoAShowIsRefusedAtOnceAsVideoNotLoaded) {
    system->ShowVideo("bird_video", Record());
    // No step was made: the refusal is given within the call itself, and the service is not left
    // in its showing state.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(analytics->designs.front().Name, "VideoNotLoaded");
    EXPECT_FALSE(system->showingVideo());
}

TEST_F(VideoServiceOverTheNetworkTest, AWatchedVideoAnswersTrueAfterItsDelayAndCountsOne) {
    bool preloaded = false;
    // The preload is answered only when the network reports a video, which happens in the step
    // below.
    system->PreloadVideo([&](bool ok) { preloaded = ok; });
    network->SetAvailable(true);
    Step();
    EXPECT_TRUE(preloaded);
    EXPECT_TRUE(system->IsVideoAvailable());
    // The answer takes two seconds. Sixty frames make one second, so after Step(60) the video is
    // still running; the next 61 frames bring the total to 121, one past the 120 that two seconds
    // need.
    network->answerSeconds = 2;
    system->ShowVideo("boost", Record());
    Step(60);
    EXPECT_TRUE(answers.empty()) << "still showing after a second";
    Step(61);
    // Exactly one answer for one watched video, and the watched count goes up by the same one.
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(system->watchedVideos(), 1);
}
