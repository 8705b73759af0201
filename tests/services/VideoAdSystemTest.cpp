/*
 * Checks the video ad system from outside: a test makes its calls, a fake provider reports back
 * through the base class callbacks, and the answers, sent records, stored count and console lines
 * are compared. The fixture puts the system into a scene with a fixed clock, a memory preference
 * store and recording analytics. Tests add their providers before Initialize, since that call
 * hands out the user id, reads the configured order and decides whether the daily count starts
 * again. A changed order therefore needs another Initialize, while the on/off switch works at
 * once.
 */
#include "services/VideoAdSystem.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "data/ConfigurationStaticModel.h"
#include "data/GameStaticModel.h"
#include "kernel/bus/MessageBus.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/time/WallClock.h"
#include "server/ServerTimeController.h"
#include "server/account/UserModel.h"

namespace {

using platform::DateTime;
using services::EProvider;
using services::VideoAdSystem;
using Action = kernel::VideoAdEvent::VIDEO_AD_EVENT_ACTION;

// Also keeps the video records.
struct Analytics : testsupport::RecordingAnalytics {
    bool SendEvent(const kernel::IEvent* record) override {
        // The record is copied by value, so a test can read it after the sender has let go of its
        // own. The base class still gets the call, as it keeps the design records that the
        // offerwall test reads.
        if (auto* v = dynamic_cast<const kernel::VideoAdEvent*>(record)) videos.push_back(*v);
        return RecordingAnalytics::SendEvent(record);
    }
    std::vector<kernel::VideoAdEvent> videos;
};

// A provider whose answers the test sets; it reports through the callbacks when told.
class FakeProvider : public services::VideoAdProvider {
public:
    void SetKind(EProvider kind) { adProvider_ = kind; }
    void Initialize() override { ++initializations; }
    void PreloadVideo() override { ++preloads; }
    bool ShowVideo() override {
        ++shows;
        // The failure is reported from inside the call, before the system has seen the return
        // value, so one show can yield both a callback and a false.
        if (failsAtOnce) VideoPlaybackFailed();
        return starts;
    }
    bool ShowOfferWall() override { return offerwall; }
    bool IsOfferwallAvailable() override { return offerwall; }
    void Received() { VideoReceived(); }
    void NotReceived() { VideoNotReceived(); }
    // The name passed here is what the Saw record later carries as its adProvider.
    void Finished(bool rewarded) { VideoFinished("Fake", rewarded); }
    void Canceled() { VideoCanceled(); }
    void Failed() { VideoPlaybackFailed(); }
    void OpenedWall() { OfferwallOpened(); }
    void ClosedWall() { OfferwallClosed(); }
    const std::string& userId() const { return userId_; }

    // By default a show starts and then stays open until the test reports an end through one of
    // the callbacks above.
    bool starts = true, failsAtOnce = false, offerwall = false;
    int initializations = 0, preloads = 0, shows = 0;
};

class VideoAdSystemTest : public testsupport::EngineFixture {
protected:
    // 5 March 2024, 10:00 UTC.
    VideoAdSystemTest() : clock(DateTime(2024, 3, 5, 10, 0)) {
        config->video_ads_enabled = true;
        // Kept small so that a stored count of 3 is exactly at the cap, while two finished videos
        // still leave room for more shows.
        config->max_daily_video_ads = 3;
        staticModel->config["config"] = config;
        // The server time starts from the same fixed clock, so both agree on the day when a test
        // begins.
        serverTime->SetServerReferenceTime(clock.UnixSeconds());
        user->id_user = "U-7";
        container.BindInstance<corebase::IGameStaticModel>(staticModel);
        container.BindInstance(serverTime);
        container.BindInstance<kernel::IAnalyticsProvider>(analytics);
        container.BindInstance<platform::IPreferenceStore>(preferences);
        container.BindInstance(user, "localplayer");
        scene = engine.CreateScene("Init");
        system = scene->CreateRoot("VideoAds")->AddComponent<VideoAdSystem>();
        // Injection comes after the bindings, because the system's dependencies are looked up in
        // the container here.
        container.Inject(*system);
    }
    // Puts a fake of the given kind into the next slot of the system. The order of these calls is
    // the array order, which decides who is asked first when no order is configured.
    FakeProvider* Provider(EProvider kind) {
        auto* p = scene->CreateRoot("Provider")->AddComponent<FakeProvider>();
        p->SetKind(kind);
        system->adProviders.emplace_back(p);
        return p;
    }
    // Gives a callback that appends its answer to the shared list, so a missing answer, a second
    // one and a wrong one all show up in a single comparison.
    VideoAdSystem::Done Record() {
        return [this](bool v) { answers.push_back(v); };
    }
    std::vector<Action> Actions() const {
        std::vector<Action> out;
        for (const auto& v : analytics->videos) out.push_back(v.action);
        return out;
    }

    platform::FixedWallClock clock;
    // Must stay below the clock: members are built in order of declaration, so the scope receives
    // a finished clock and is gone before the clock is.
    platform::WallClock::Scope useClock{clock};
    std::shared_ptr<corebase::ConfigurationStaticModel> config = std::make_shared<corebase::ConfigurationStaticModel>();
    std::shared_ptr<corebase::GameStaticModel<>> staticModel = std::make_shared<corebase::GameStaticModel<>>();
    std::shared_ptr<server::ServerTimeController> serverTime = std::make_shared<server::ServerTimeController>(
        std::make_shared<kernel::MessageBusController>());
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::shared_ptr<platform::MemoryPreferenceStore> preferences = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<server::UserModel> user = std::make_shared<server::UserModel>();
    kernel::DiContainer container;
    // Plain pointers set in the constructor body; the fixture does not delete what they point to.
    platform::Scene* scene;
    VideoAdSystem* system;
    std::vector<bool> answers;
};

}  // namespace

TEST_F(VideoAdSystemTest, InitializeSetsEveryProviderUpAndKeepsTheNamedKindsInOrder) {
    struct Case {
        std::vector<std::string> configured;
        std::vector<EProvider> order;
    } cases[] = {
        {{"IronSource", "NoSuchNetwork"}, {EProvider::IronSource}},
        {{"ironsource"}, {}},
        {{"ADCOLONY", "IronSource", "MaxServiceId"}, {EProvider::IronSource}},
        {{"Flurry", "AdColony"}, {EProvider::Flurry, EProvider::AdColony}},
        {{}, {}},
    };
    auto* a = Provider(EProvider::IronSource);
    system->adProviders.emplace_back(nullptr);  // an empty slot is skipped
    for (const auto& c : cases) {
        config->video_ad_providers_order = c.configured;
        // Each round starts over from the configuration. The expected lists do not add up from
        // case to case, so a kind left from the round before would fail the comparison.
        system->Initialize();
        EXPECT_EQ(system->providersOrder(), c.order);
    }
    // One initialization for each of the five cases, including those whose order leaves this
    // provider out.
    EXPECT_EQ(a->initializations, 5);
    EXPECT_EQ(a->userId(), "U-7");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# Video system initializating..."));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# Video system initialization DONE."));
}

TEST_F(VideoAdSystemTest, AtTheDailyCapNothingIsShownOrPreloaded) {
    auto* p = Provider(EProvider::IronSource);
    system->Initialize();
    // The provider does have a video, so the false from IsVideoAvailable below can come only from
    // the cap.
    p->SetVideoAvailable(true);
    // The count is written straight into the store, and the system sees it without another
    // Initialize.
    preferences->SetInt(VideoAdSystem::kWatchedVideos, 3);
    system->ShowVideo("boost", Record());
    system->PreloadVideo(Record());
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(p->shows, 0);
    EXPECT_EQ(p->preloads, 0);
    // Both calls were refused, yet there is one record: the show reports MaxVideos with its
    // placement, the preload reports nothing.
    ASSERT_EQ(analytics->videos.size(), 1u);
    EXPECT_EQ(analytics->videos[0].action, Action::MaxVideos);
    EXPECT_EQ(analytics->videos[0].zone, "boost");
    EXPECT_FALSE(system->IsVideoAvailable());
    EXPECT_TRUE(system->IsMaxWatchedVideosReached());
}

TEST_F(VideoAdSystemTest, TheCountStartsAgainAtAStartOnANewServerDayAndNotWhileTheGameRuns) {
    struct Case {
        DateTime storedReset;
        DateTime now;
        int countAfter;
    } cases[] = {
        {{2024, 3, 5, 1}, {2024, 3, 5, 23, 59}, 3},  // same day: kept
        {{2024, 3, 5, 1}, {2024, 3, 6, 0, 0}, 0},    // next day
        {{2023, 3, 5, 1}, {2024, 3, 5, 12}, 0},      // same day of the year, other year
    };
    auto* p = Provider(EProvider::IronSource);
    p->SetVideoAvailable(true);
    for (const auto& c : cases) {
        preferences->SetInt(VideoAdSystem::kLastResetDate,
                            static_cast<int>(c.storedReset.Ticks() / platform::TimeSpan::TicksPerSecond));
        preferences->SetInt(VideoAdSystem::kWatchedVideos, 3);
        clock.SetUtc(c.now);
        // Even where the day has already changed, the old count of 3 holds until Initialize runs.
        EXPECT_FALSE(system->IsVideoAvailable()) << "before the start: " << c.now.ToString();
        system->Initialize();
        // With a cap of 3, a kept count of 3 means no video and a count put back to 0 means one is
        // available again.
        EXPECT_EQ(system->IsVideoAvailable(), c.countAfter == 0) << c.now.ToString();
        EXPECT_EQ(system->watchedVideos(), c.countAfter) << c.now.ToString();
    }

    // Left running over midnight at the cap: still the old day's count.
    clock.SetUtc({2024, 3, 6, 23, 59});
    system->Initialize();
    // Set after Initialize, which has just started the count again for 6 March. Two minutes later
    // on the clock it is 7 March, but no start has happened, so the 3 stays.
    preferences->SetInt(VideoAdSystem::kWatchedVideos, 3);
    clock.SetUtc({2024, 3, 7, 0, 1});
    EXPECT_FALSE(system->IsVideoAvailable());
    EXPECT_EQ(system->watchedVideos(), 3);

    // A first start writes the reset date of today.
    preferences->DeleteKey(VideoAdSystem::kLastResetDate);
    system->Initialize();
    EXPECT_TRUE(preferences->HasKey(VideoAdSystem::kLastResetDate));
}

TEST_F(VideoAdSystemTest, ProvidersAreAskedInTheConfiguredOrderAndOnlyThose) {
    // Differs on purpose from the slot order below, which is IronSource, Flurry, AdColony, so the
    // test can tell which of the two was followed.
    config->video_ad_providers_order = {"AdColony", "IronSource"};
    auto* iron = Provider(EProvider::IronSource);
    auto* flurry = Provider(EProvider::Flurry);
    auto* colony = Provider(EProvider::AdColony);
    // The first provider asked does not start, which makes the system go on to the next kind in
    // the order.
    colony->starts = false;
    system->Initialize();
    system->ShowVideo("welcome_back", Record());
    EXPECT_EQ(colony->shows, 1);
    EXPECT_EQ(iron->shows, 1);
    EXPECT_EQ(flurry->shows, 0) << "not in the order";
    EXPECT_TRUE(system->showingVideo());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# Showing video in server order."));
    iron->Finished(true);
    EXPECT_EQ(answers, std::vector<bool>{true});

    // An empty order does not mean no providers for videos: the system falls back to the slots as
    // they stand in the array.
    config->video_ad_providers_order = {};
    system->Initialize();
    system->ShowVideo("boost", Record());
    // The counter runs on from the first half: one show in the configured order plus this one.
    EXPECT_EQ(iron->shows, 2) << "in array order: the first one starts";
    EXPECT_EQ(flurry->shows, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# Showing video in default order."));
}

TEST_F(VideoAdSystemTest, AFinishedVideoCountsAndAnswersWhetherItWasRewarded) {
    auto* p = Provider(EProvider::IronSource);
    system->Initialize();
    system->ShowVideo("bird_video", Record());
    p->Finished(false);
    system->ShowVideo("boost", Record());
    p->Finished(true);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(system->watchedVideos(), 2) << "rewarded or not";
    // Stops the test when the number of records is wrong, because the lines below index into them.
    ASSERT_EQ(Actions(), (std::vector<Action>{Action::Saw, Action::Saw}));
    EXPECT_EQ(analytics->videos[0].zone, "bird_video");
    EXPECT_EQ(analytics->videos[1].zone, "boost");
    EXPECT_EQ(analytics->videos[1].adProvider, "Fake");
    EXPECT_EQ(p->preloads, 2) << "the next one is preloaded after each";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# Video has finished. Rewarded: True"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# Video has finished. Rewarded: False"));

    // The count is 2 and the cap 3, so the two shows that follow are still let through.
    system->ShowVideo("boost", Record());
    p->Canceled();
    system->ShowVideo("boost", Record());
    p->Failed();
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, false}));
    // The failed show came last, so finding Cancelled at the end proves that it added nothing.
    EXPECT_EQ(Actions().back(), Action::Cancelled) << "a failure sends no record";
    EXPECT_EQ(system->watchedVideos(), 2);
}

TEST_F(VideoAdSystemTest, EveryShowIsAnsweredOnceButOneAskedWhileAVideoPlaysIsDropped) {
    auto* p = Provider(EProvider::IronSource);
    system->Initialize();

    // Another request while one shows: dropped unanswered; the running video takes its placement.
    system->ShowVideo("welcome_back", Record());
    // This callback is lost for good. Code that waits for an answer must not ask while a video is
    // showing.
    system->ShowVideo("boost", Record());
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(p->shows, 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# Canceling visualization. Already showing a video."));
    p->Finished(true);
    EXPECT_EQ(answers, std::vector<bool>{true}) << "the first request's answer only";
    EXPECT_EQ(analytics->videos.back().action, Action::Saw);
    // The dropped request still left its mark: the video was started for "welcome_back" but is
    // reported under "boost".
    EXPECT_EQ(analytics->videos.back().zone, "boost");

    // No provider starts and none says why: answered false, and the next request is taken.
    answers.clear();
    p->starts = false;
    system->ShowVideo("boost", Record());
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(system->showingVideo());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#Video# No provider could show a video."));

    // A provider that fails at once answers through its failure, once.
    answers.clear();
    // The provider still returns false as well, so the failure callback and the fallback for "no
    // provider started" both apply, and the request must not be answered twice.
    p->failsAtOnce = true;
    system->ShowVideo("boost", Record());
    EXPECT_EQ(answers, std::vector<bool>{false});

    // No provider at all.
    answers.clear();
    system->adProviders.clear();
    system->Initialize();
    system->ShowVideo("boost", Record());
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(VideoAdSystemTest, TheSwitchRefusesShowsAndPreloadsButNotTheAvailabilityQuestion) {
    auto* p = Provider(EProvider::IronSource);
    system->Initialize();
    p->SetVideoAvailable(true);
    // Changed after Initialize and without a second one: the switch is read when a show or preload
    // is asked for.
    config->video_ads_enabled = false;
    system->ShowVideo("boost", Record());
    system->PreloadVideo(Record());
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(p->shows, 0);
    EXPECT_TRUE(system->IsVideoAvailable());
    // A refusal by the switch sends no record, unlike one by the cap, which reports MaxVideos.
    EXPECT_TRUE(analytics->videos.empty());
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "#Video# Canceling visualization. Video Ads are disabled in the config file."));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "#Video# Canceling video preload. Video Ads are disabled in the config file."));
}

TEST_F(VideoAdSystemTest, APreloadIsAnsweredByTheFirstReplyAndReportedOncePerCycle) {
    auto* a = Provider(EProvider::IronSource);
    auto* b = Provider(EProvider::AdColony);
    system->Initialize();

    system->PreloadVideo(Record());
    // A preload goes to both slots at once, whereas a show stops at the first provider that
    // starts.
    EXPECT_EQ(a->preloads + b->preloads, 2);
    a->Received();
    // The second yes finds the request already answered and the cycle already reported, so it adds
    // neither an answer nor a record.
    b->Received();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Actions(), std::vector<Action>{Action::Available});

    answers.clear();
    system->PreloadVideo(Record());
    // One no out of two is enough to answer the caller, but the NoVideos record waits until the
    // other slot has said no too.
    a->NotReceived();
    EXPECT_EQ(answers, std::vector<bool>{false});
    b->NotReceived();
    EXPECT_EQ(Actions(), (std::vector<Action>{Action::Available, Action::NoVideos})) << "when every slot said no";

    // A preload still waiting is answered false when a newer one replaces it.
    answers.clear();
    system->PreloadVideo(Record());
    // A null callback is accepted: the preload runs without anyone to tell, and it still pushes
    // out the waiting one.
    system->PreloadVideo(nullptr);
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(VideoAdSystemTest, TheOfferwallAsksOnlyTheOrderedKindsAndReportsItsVisits) {
    auto* p = Provider(EProvider::IronSource);
    p->offerwall = true;
    system->Initialize();
    int opened = 0, closed = 0;
    // Here an empty order does mean nobody is asked, unlike for videos, where the array order
    // takes over.
    EXPECT_FALSE(system->ShowOfferwall([&] { ++opened; }, [&] { ++closed; })) << "an empty order gives false";
    EXPECT_FALSE(system->IsOfferwallAvailable());
    config->video_ad_providers_order = {"IronSource"};
    system->Initialize();
    EXPECT_TRUE(system->IsOfferwallAvailable());
    EXPECT_TRUE(system->ShowOfferwall([&] { ++opened; }, [&] { ++closed; }));
    p->OpenedWall();
    p->ClosedWall();
    // One visit gives one call each, so the callbacks of the refused first request were not kept.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(analytics->designs.size(), 2u);
    EXPECT_EQ(analytics->designs[0].Name, "OfferwallOpened");
    EXPECT_EQ(analytics->designs[1].Name, "OfferwallClosed");
    EXPECT_EQ(analytics->designs[1].Categories, std::vector<std::string>{"Offerwall"});
}
