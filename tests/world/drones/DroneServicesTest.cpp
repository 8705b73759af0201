/*
 * Checks the layer through which drones reach the account calls, video ads, analytics and screens.
 * The fixture hands recording fakes to DroneServices, and each test calls a service method and
 * then reads what the fakes received. Several tests also take a collaborator away, since every
 * call must cope with its absence.
 */
#include <gtest/gtest.h>

#include "AccountCallsRig.h"
#include "GameFakes.h"
#include "RecordingAnalytics.h"
#include "kernel/json/JsonSystem.h"
#include "platform/time/WallClock.h"
#include "server/protocol/ErrorCodes.h"
#include "services/VideoAdSystem.h"
#include "world/drones/DroneServices.h"

using namespace quorvanta;

namespace {

struct FakeVideos : services::VideoAdSystem {
    bool ready = false;
    bool IsVideoAvailable() override { return ready; }
};

// Keeps a copy of each video ad event, so its fields can be read after the sender's record is
// gone, and still passes all events on to the base recorder.
struct VideoAnalytics : testsupport::RecordingAnalytics {
    std::vector<kernel::VideoAdEvent> videoEvents;
    bool SendEvent(const kernel::IEvent* record) override {
        if (auto* e = dynamic_cast<const kernel::VideoAdEvent*>(record)) videoEvents.push_back(*e);
        return RecordingAnalytics::SendEvent(record);
    }
};

struct Screens : gametest::RecordingScreens {
    // The gift is stored by SetGift and recorded only by Show, so an entry in shown proves that
    // both were called and in that order.
    struct Popup : IBirdVideoPopup {
        std::vector<std::pair<eGift, double>> shown;
        std::pair<eGift, double> gift{};
        void SetGift(eGift g, double amount) override { gift = {g, amount}; }
        void Show() override { shown.push_back(gift); }
    };
    Popup popup;
    bool hasPopup = true;
    IBirdVideoPopup* GetBirdVideoPopup() override { return hasPopup ? &popup : nullptr; }
};

class DroneServicesTest : public ::testing::Test {
protected:
    // The constructor body runs after all members are built, so the addresses handed over here
    // already point to live objects.
    DroneServicesTest() {
        services.SetCollaborators({rig.account.get(), &videos, &analytics, &screens, &rig.container});
    }

    // Members are built in the order of declaration: the fixed clock comes first and is in use
    // before the rig is made. The services come after everything they point to, so they are
    // destroyed before it.
    platform::FixedWallClock device{platform::DateTime::FromUnixSeconds(1'700'000'000),
                                    platform::TimeSpan(0, 0, 0, 0)};
    platform::WallClock::Scope useDevice{device};
    testsupport::AccountCallsRig rig;
    FakeVideos videos;
    VideoAnalytics analytics;
    Screens screens;
    DroneServices services;
    kernel::JsonSystem json;
};

}  // namespace

TEST_F(DroneServicesTest, TheGemPrizeComesFromADroneKillCallAndAFailureEndsItWithoutOne) {
    // Both callbacks write to one list, which shows their order as well as how often each ran.
    std::vector<std::string> trace;
    auto ask = [&] {
        services.CallDroneKill([&](int gems) { trace.push_back("ok " + std::to_string(gems)); },
                               [&] { trace.push_back("fail"); });
    };
    ask();
    ask();
    ASSERT_EQ(rig.engine->calls.size(), 2u);  // a new call each time
    EXPECT_EQ(rig.Command(0), "/User/DroneKill");
    EXPECT_EQ(rig.Sent(0), R"({"session":"S-1"})");
    EXPECT_TRUE(trace.empty());  // nothing before the reply
    // The reply says result 1 together with errorCode 99 and still counts as a success, so the
    // prize of 12 gems reaches the callback.
    ASSERT_TRUE(
        rig.engine->calls[0]->PopulateReply(json, R"({"result":1,"errorCode":99,"prizeGems":12})").ok());
    rig.engine->calls[0]->ProcessResult();
    // The second call gets an error instead; its failure callback runs and the first call's
    // outcome is not touched.
    rig.Answer(1, 2, server::ErrorCodes::ResultSessionNotFound);
    EXPECT_EQ(trace, (std::vector<std::string>{"ok 12", "fail"}));

    // Without the container no call can be created, so the number of calls stays at two.
    services.SetCollaborators({rig.account.get(), &videos, &analytics, &screens, nullptr});
    ask();  // nothing can make the call
    EXPECT_EQ(trace.back(), "fail");
    EXPECT_EQ(rig.engine->calls.size(), 2u);
}

TEST_F(DroneServicesTest, PrizesGoToTheGiftWidgetAndTheVideoPopupWhenTheyAreLoaded) {
    services.ShowBirdGiftWidget(1500);
    EXPECT_DOUBLE_EQ(screens.menu.gift.money, 1500);
    // Each request sets its own gift before showing the popup, so two in a row arrive as two
    // separate entries with their own kind and amount.
    services.ShowBirdVideoPopup(IDroneServices::eGift::GEMS, 25);
    services.ShowBirdVideoPopup(IDroneServices::eGift::GOLD, 900);
    using G = IBirdVideoPopup::eGift;
    EXPECT_EQ(screens.popup.shown, (std::vector<std::pair<G, double>>{{G::GEMS, 25}, {G::GOLD, 900}}));

    // With the menu and popup not loaded the requests are dropped, not kept for later: the widget
    // still holds 1500 and the popup still has two entries.
    screens.hasMenu = false;
    screens.hasPopup = false;
    services.ShowBirdGiftWidget(7);
    services.ShowBirdVideoPopup(IDroneServices::eGift::GEMS, 3);
    EXPECT_DOUBLE_EQ(screens.menu.gift.money, 1500);
    EXPECT_EQ(screens.popup.shown.size(), 2u);
}

TEST_F(DroneServicesTest, OnlineVideoAndTheSkippedGoldDroneRecord) {
    EXPECT_FALSE(services.IsOffline());
    rig.account->isOffline = true;
    EXPECT_TRUE(services.IsOffline());
    EXPECT_FALSE(services.IsVideoAvailable());
    // Video availability comes from the video service alone: it is true here while the account is
    // still offline.
    videos.ready = true;
    EXPECT_TRUE(services.IsVideoAvailable());

    services.ReportGoldBirdFail();
    ASSERT_EQ(analytics.videoEvents.size(), 1u);
    EXPECT_EQ(analytics.videoEvents[0].action, kernel::VideoAdEvent::VIDEO_AD_EVENT_ACTION::GoldBirdFail);
    EXPECT_EQ(analytics.videoEvents[0].zone, "");
    EXPECT_EQ(analytics.videoEvents[0].adProvider, "");

    // With no collaborators set, the queries fall back to the answers that keep gold drones away,
    // and the report has nowhere to go and must simply return.
    DroneServices alone;  // no account: offline; no video service: none ready
    EXPECT_TRUE(alone.IsOffline());
    EXPECT_FALSE(alone.IsVideoAvailable());
    alone.ReportGoldBirdFail();
}
