/*
 * Follows local notifications through an absence: losing focus or quitting schedules them, and
 * coming back cancels them and reports the one that was tapped. A fixed clock, test texts and a
 * scripted device make each delivery time and text exact. The notifications come from three
 * sources, which are play reminders, wake-up reminders and generators, and each carries a tracking
 * type that is read back on a tap. The component has to go through its start first; before that it
 * ignores focus changes. The last tests cover the push token: asking for one, and storing or
 * forgetting it by the server's answer.
 */
#include "services/LocalPushNotificationApi.h"

#include <gtest/gtest.h>

#include "AccountCallsRig.h"
#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "kernel/bus/MessageBus.h"
#include "platform/text/Localization.h"
#include "platform/text/TestLocalization.h"
#include "platform/time/WallClock.h"
#include "platform/testing/ScriptedLocalNotifications.h"
#include "server/account/PushTokenRequestService.h"
#include "server/account/UserModel.h"
#include "services/TaskDemandToken.h"

namespace {

using platform::DateTime;
using platform::TimeSpan;
using services::LocalPushNotificationApi;

// Offers one notification per tracking type it is given, each an hour from now.
class FixedGenerator : public kernel::LocalPushNotificationGenerator {
public:
    // Having nothing to offer is nullopt, which differs from an empty list. The counter lets a
    // test see that a second loss of focus does not ask again.
    Notifications GenerateNotifications() override {
        ++asked;
        if (nothing) return std::nullopt;
        std::vector<std::optional<kernel::PendingNotification>> list;
        // The type doubles as the text key: "SILOS" gives "SILOS_TITLE" and "SILOS_TICKER". The
        // delay is 3600 seconds.
        for (const auto& t : types) list.emplace_back(kernel::PendingNotification("Orchard", t + "_TITLE", t + "_TICKER", t, -1, 3600, false, ""));
        return list;
    }
    std::vector<std::string> types;
    bool nothing = false;
    int asked = 0;
};

class LocalPushNotificationApiTest : public testsupport::EngineFixture {
protected:
    // 10 March 2024, 12:00 UTC; the device is at UTC + 1.
    LocalPushNotificationApiTest() : clock(DateTime(2024, 3, 10, 12, 0), TimeSpan(0, 1, 0, 0)) {
        container.BindInstance<platform::ILocalNotifications>(device);
        container.BindInstance<kernel::IAnalyticsProvider>(analytics);
        container.BindInstance(user, "localplayer");
        platform::GameObject* object = engine.CreateScene("Init")->CreateRoot("LocalPush");
        api = object->AddComponent<LocalPushNotificationApi>();
        // Outside debug builds a play reminder's number counts days; a test that wants minutes
        // turns the flag on itself.
        api->isDebugBuild = false;
        container.Bind<kernel::LocalPushNotificationApi>().FromInstance(static_cast<kernel::LocalPushNotificationApi*>(api));
        container.Inject(*api);
        generator = object->AddComponent<FixedGenerator>();
        container.Inject(*generator);
        // The flag is static and so outlives each component. Left set by an earlier test, it would
        // keep this one from scheduling anything.
        LocalPushNotificationApi::notificationsSent = false;
    }
    // A test may end with notifications still scheduled, so the flag is also cleared for whatever
    // runs after this fixture.
    ~LocalPushNotificationApiTest() override { LocalPushNotificationApi::notificationsSent = false; }

    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const auto& n : device->scheduled) out.push_back(n.title);
        return out;
    }

    // The clock and the texts are declared before the scopes that install them. Members are
    // destroyed in reverse order, so each scope ends while its object still exists.
    platform::FixedWallClock clock;
    platform::WallClock::Scope useClock{clock};
    platform::TestLocalization texts;
    platform::LocalizationService::Scope useTexts{texts};
    std::shared_ptr<platform::ScriptedLocalNotifications> device = std::make_shared<platform::ScriptedLocalNotifications>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::shared_ptr<server::UserModel> user = std::make_shared<server::UserModel>();
    kernel::DiContainer container;
    // Both components belong to the scene object, so the fixture keeps plain pointers and deletes
    // neither.
    LocalPushNotificationApi* api;
    FixedGenerator* generator;
};

}  // namespace

TEST_F(LocalPushNotificationApiTest, ItStartsWithTheOneChannelAndCancelsWhatWasLeftScheduled) {
    // The first step runs the component's start, which sets up the device service and clears old
    // notifications.
    Step();
    EXPECT_TRUE(api->initialized);
    EXPECT_EQ(api->Manager(), device.get());
    ASSERT_EQ(device->channels.size(), 1u);
    EXPECT_EQ(device->channels[0].id, "DEFAULT");
    EXPECT_EQ(device->channels[0].name, "Default Game Channel");
    EXPECT_EQ(device->channels[0].description, "Generic notifications");
    EXPECT_EQ(device->openingAsks, 1);
    EXPECT_EQ(device->cancels, 1);
    EXPECT_EQ(device->dismissals, 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#LocalPush# Canceling previous scheduled notifications."));
    // Taken after the start, so that the comparison covers just the next three frames.
    const int updates = device->updates;
    Step(3);
    EXPECT_EQ(device->updates, updates + 3) << "the service's per-frame update";
    engine.DestroyImmediate(api->gameObject());
    EXPECT_EQ(device->shutdowns, 1);
}

TEST_F(LocalPushNotificationApiTest, NotificationsAreScheduledOncePerAbsenceAndCancelledOnReturn) {
    generator->types = {"SILOS"};
    Step();
    // The first loss schedules and sets the sent flag; the second finds it set and skips
    // scheduling, yet the device is still told of both changes.
    engine.SetApplicationFocus(false);
    engine.SetApplicationFocus(false);
    EXPECT_EQ(Titles(), std::vector<std::string>{"Orchard"}) << "the second loss schedules nothing more";
    EXPECT_EQ(generator->asked, 1);
    EXPECT_EQ(device->focusChanges, (std::vector<bool>{false, false}));

    engine.SetApplicationFocus(true);
    EXPECT_TRUE(device->scheduled.empty());
    // One cancel at the start and one on this return, which also clears the way for the next
    // absence.
    EXPECT_EQ(device->cancels, 2);
    generator->types = {"SILOS", "FULL_CROPS"};  // the state has changed meanwhile
    engine.SetApplicationFocus(false);
    ASSERT_EQ(device->scheduled.size(), 2u);
    // The list is generated anew for each absence, so the type added meanwhile is included.
    EXPECT_EQ(device->scheduled[1].body, "FULL_CROPS_TITLE");
    // One ask at the start and four for the focus changes: lost, lost, regained, lost.
    EXPECT_EQ(device->openingAsks, 5) << "at start and at every focus change";

    // A quit while they are scheduled adds nothing.
    engine.Quit();
    EXPECT_EQ(device->scheduled.size(), 2u);
    EXPECT_EQ(device->focusChanges.back(), false);
}

TEST_F(LocalPushNotificationApiTest, RemindersThenWakeUpsThenGeneratedNotificationsEachWithItsTrackingData) {
    // The first number is a count of days from now: 10 March 13:00 local plus three days is 13
    // March 13:00.
    api->playNotifications = {{3, "PLAY_3_TITLE", "PLAY_3_TICKER", "PLAY_3"}};
    // First session yesterday 21:00 local (20:00 UTC); now is 13:00 local.
    user->first_session = static_cast<int32_t>(DateTime(2024, 3, 9, 20, 0).Ticks() / TimeSpan::TicksPerSecond);
    // The numbers are days after the first session and the local hour. One day after 9 March is 10
    // March; 20:00 is still ahead of 13:00 and is kept, while 10:00 has gone by and is dropped.
    api->wakeUpNotifications = {{1, 20, "WAKE_TITLE", "WAKE_TICKER", "WAKE_1"}, {1, 10, "EARLY", "EARLY", "GONE"}};
    generator->types = {"DAILY_REWARD"};
    Step();
    // Quitting schedules just as losing focus does, and here no focus change came before it.
    engine.Quit();
    ASSERT_EQ(device->scheduled.size(), 3u);
    const auto& play = device->scheduled[0];
    EXPECT_EQ(play.title, "PLAY_3_TITLE");
    EXPECT_EQ(play.subtitle, "PLAY_3_TICKER");
    EXPECT_EQ(play.deliveryTime, DateTime(2024, 3, 13, 13, 0)) << "three days from now, no quiet hours";
    // The tracking type travels as JSON in the notification's data, the same form in which a tap
    // hands it back.
    EXPECT_EQ(play.data, R"({"TrackingType":"PLAY_3"})");
    const auto& wake = device->scheduled[1];
    EXPECT_EQ(wake.title, "WAKE_TITLE");
    EXPECT_EQ(wake.deliveryTime, DateTime(2024, 3, 10, 20, 0)) << "today at 20:00; the one at 10:00 has passed";
    const auto& generated = device->scheduled[2];
    EXPECT_EQ(generated.title, "Orchard");
    // A generated notification leaves the subtitle empty and puts its text in the body, unlike a
    // reminder, whose ticker becomes the subtitle.
    EXPECT_EQ(generated.subtitle, "");
    EXPECT_EQ(generated.body, "DAILY_REWARD_TITLE");
    // 13:00 local plus 3600 seconds.
    EXPECT_EQ(generated.deliveryTime, DateTime(2024, 3, 10, 14, 0));
    EXPECT_EQ(generated.data, R"({"TrackingType":"DAILY_REWARD"})");
    for (const auto& n : device->scheduled) {
        EXPECT_EQ(n.smallIcon, "icon_small");
        EXPECT_EQ(n.largeIcon, "icon_large");
    }
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "#LocalPush# Creating pending notification with title PLAY_3_TITLE subtitle PLAY_3_TICKER"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "#LocalPush# Scheduling notification with title WAKE_TITLE to be shown at 20:00:00"));
    // The ID is the one the device assigned: this is the third notification scheduled. The log
    // prints the body text after the word subtitle.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "#LocalPush# Sending notification with title Orchard subtitle DAILY_REWARD_TITLE. Assigned ID: 3"));
}

TEST_F(LocalPushNotificationApiTest, WakeUpRemindersNeedAFirstSessionAndDebugBuildsCountMinutes) {
    // With the flag on, the 3 counts minutes, so the reminder falls due at 13:03 instead of three
    // days later.
    api->isDebugBuild = true;
    api->playNotifications = {{3, "PLAY", "PLAY", "PLAY_3"}};
    api->wakeUpNotifications = {{1, 20, "WAKE", "WAKE", "WAKE_1"}};
    // Zero means there is no first session to count from, so the wake-up reminder is left out
    // although its hour has not passed.
    user->first_session = 0;
    Step();
    engine.SetApplicationFocus(false);
    ASSERT_EQ(device->scheduled.size(), 1u);
    EXPECT_EQ(device->scheduled[0].deliveryTime, DateTime(2024, 3, 10, 13, 3)) << "three minutes";
}

TEST_F(LocalPushNotificationApiTest, WithoutAnInitialisedServiceEveryScheduleIsMinusOne) {
    // The device service refuses to initialise. Notifications are still generated and logged, but
    // nothing reaches the device's schedule.
    device->initializes = false;
    generator->types = {"SILOS", "FULL_CROPS"};
    Step();
    // Neither the start nor the return to focus may cancel anything on a service that is not
    // initialised.
    EXPECT_EQ(device->cancels, 0);
    engine.SetApplicationFocus(false);
    EXPECT_TRUE(device->scheduled.empty());
    // Each schedule attempt gives -1 in place of an ID; the second generated notification shows
    // that the first did not end the loop.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "#LocalPush# Sending notification with title Orchard subtitle FULL_CROPS_TITLE. Assigned ID: -1"));
    engine.SetApplicationFocus(true);
    EXPECT_EQ(device->cancels, 0);
}

TEST_F(LocalPushNotificationApiTest, TheTappedNotificationIsReportedUnderNotificationClick) {
    // Only a tracking type that is present and not empty makes a record. An empty type, another
    // member or empty data gives none and causes no error.
    struct Case {
        const char* data;
        std::vector<std::string> designs;
    } cases[] = {
        {R"({"TrackingType":"VIDEO_MULTIPLIER"})", {"VIDEO_MULTIPLIER"}},
        {R"({"TrackingType":""})", {}},
        {R"({"Other":"x"})", {}},
        {"", {}},
    };
    Step();
    for (const auto& c : cases) {
        // Cleared for each case, so a record from the case before cannot pass for this one.
        analytics->designs.clear();
        device->OpenWith("Orchard", c.data);
        // Regaining focus is what makes the component ask the device which notification opened the
        // game.
        engine.SetApplicationFocus(true);
        std::vector<std::string> names;
        for (const auto& d : analytics->designs) {
            names.push_back(d.Name);
            EXPECT_EQ(d.Categories, std::vector<std::string>{"NOTIFICATION_CLICK"});
            // The parameters are present but empty, which is not the same as a record without
            // parameters.
            EXPECT_TRUE(d.Parameters && d.Parameters->empty());
        }
        EXPECT_EQ(names, c.designs) << c.data;
    }
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             R"(#LocalPush# Clicked en notification Orchard | {"TrackingType":"VIDEO_MULTIPLIER"})"));
}

TEST_F(LocalPushNotificationApiTest, FocusChangesBeforeTheStartAreIgnored) {
    // No step has been made, so the component has not started. Neither the flag nor the device may
    // be touched.
    engine.SetApplicationFocus(false);
    EXPECT_FALSE(LocalPushNotificationApi::notificationsSent);
    EXPECT_TRUE(device->focusChanges.empty());
}

TEST(TaskDemandTokenTest, PublishesTheTokenRequestOnTheGlobalBusAndCompletes) {
    platform::Engine engine;
    kernel::DiContainer container;
    auto bus = std::make_shared<kernel::MessageBusController>();
    // Bound under the global subscriber interface, and the listener below subscribes on that same
    // global side.
    container.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
    struct Listener {
        int heard = 0;
        void On(const server::EventRequestToken&) { ++heard; }
    } listener;
    bus->SubscribeToGlobalBus<server::EventRequestToken, &Listener::On>(&listener);
    auto* task = engine.CreateScene("Init")->CreateRoot("Task")->AddComponent<services::TaskDemandToken>();
    container.Inject(*task);
    // Called directly, with no engine step. The task completes as soon as the request is published
    // and does not wait for a token.
    task->DoStart();
    EXPECT_EQ(listener.heard, 1);
    EXPECT_TRUE(task->completed);
}

TEST(LocalPushNotificationApiTokenTest, ATokenTheServerTakesIsKeptWithTheVersionAndARefusedOneForgotten) {
    platform::Engine engine;
    // The rig records server calls and lets the test answer them by index, so the token's whole
    // path can be followed without a server.
    testsupport::AccountCallsRig rig;
    auto preferences = std::make_shared<platform::MemoryPreferenceStore>();
    auto settings = std::make_shared<corebase::GameSettings>();
    // 2.5 is exact in binary floating point, so the stored version can be compared for equality
    // below.
    settings->APP_VERSION = 2.5f;
    rig.container.BindInstance<platform::IPreferenceStore>(preferences);
    rig.container.BindInstance(settings);
    auto* api = engine.CreateScene("Init")->CreateRoot("LocalPush")->AddComponent<LocalPushNotificationApi>();
    rig.container.Inject(*api);
    api->SendTokenToServer("T-1");
    // The call is expected after one frame, so the engine is stepped before the rig is checked.
    engine.Step(1.0f / 60);
    ASSERT_EQ(rig.engine->calls.size(), 1u);
    EXPECT_EQ(rig.Command(0), "User/UpdateToken");
    // The token and the app version are expected in the preferences once this answer has accepted
    // them.
    rig.Answer(0, 1, 0);
    EXPECT_EQ(preferences->GetString("last_token"), "T-1");
    EXPECT_EQ(preferences->GetFloat("last_token_version"), 2.5f);
    api->SendTokenToServer("T-2");
    engine.Step(1.0f / 60);
    ASSERT_EQ(rig.engine->calls.size(), 2u);
    rig.Answer(1, 2, 11);
    // After the refusal even the earlier "T-1" is gone: the stored token is removed, not left as
    // it was.
    EXPECT_FALSE(preferences->HasKey("last_token"));
}
