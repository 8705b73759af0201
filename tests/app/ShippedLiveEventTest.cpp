// A live event in the shipped game: during the event's window (the server's
// clock is fixed inside it) the player enters event mode, which restarts the
// game on the event's save; each reward the products sold reach opens the
// reward announcement, whose accept button claims it, and once the claim has
// ended the game goes on checking for the next one.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "ShippedGame.h"
#include "game/liveevents/IdleEventReminder.h"
#include "game/liveevents/IdleEventSystem.h"
#include "platform/device/PreferenceStore.h"
#include "screens/liveevents/IdleEventNotificationPopup.h"

namespace {

using apptest::GameStart;

// A short readable time of one or two parts, as "3d 4h" or "59s".
bool IsShortTime(const std::string& text) {
    std::istringstream parts(text);
    int count = 0;
    for (std::string part; parts >> part; ++count) {
        if (part.size() < 2 || std::string("dhms").find(part.back()) == std::string::npos) return false;
        if (part.find_first_not_of("0123456789") != part.size() - 1) return false;
    }
    return count == 1 || count == 2;
}

class ShippedLiveEventTest : public apptest::ShippedGameTest {
protected:
    // Inside the window of the shipped event (EVENT_HARVEST), on a device in the group that plays events.
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks(1893500000);
        std::filesystem::create_directories(dataDir);
        platform::FilePreferenceStore(dataDir).SetInt(quorvanta::IdleEventSystem::KEY_TEST_AB, 1);
    }
};

TEST_F(ShippedLiveEventTest, AfterEachClaimedRewardTheGameChecksForTheNextOne) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    start.Step(1);  // the splash screen has gone
    auto events = start.boot().container().Resolve<quorvanta::IdleEventSystem>();
    ASSERT_TRUE(events->IsIdleEventActive()) << "the event runs at the server's time";
    platform::Ref<quorvanta::GameController> normal = start.Controller();
    events->EnterIdleEventMode();
    ASSERT_TRUE(start.StepUntil([&] { return !normal && start.Controller() && start.Controller()->isEnabled; }, 30))
        << LogTail();
    ASSERT_TRUE(events->IsIdleEventModeActive());
    EXPECT_TRUE(events->ShouldCheckIdleEventRewards());

    // The event character's reminder shows the time left of the event and its picture.
    start.Step(1);
    auto reminders = start.engine().FindObjectsOfType<quorvanta::IdleEventReminder>();
    ASSERT_EQ(reminders.size(), 1u) << "the event character carries the reminder";
    ASSERT_NE(reminders[0]->label.Get(), nullptr);
    EXPECT_TRUE(IsShortTime(reminders[0]->label->text)) << "the countdown is shown: '" << reminders[0]->label->text << "'";
    ASSERT_NE(reminders[0]->spriteRenderer.Get(), nullptr);
    EXPECT_EQ(reminders[0]->spriteRenderer->sprite, "event_harvest");

    int claims = 0;
    for (const char* reward : {"EVENT_HARVEST_REWARD_1", "EVENT_HARVEST_REWARD_2"}) {
        SCOPED_TRACE(reward);
        const double objective = events->GetRewardReadyToBeClaimed(1e300)->objective;
        start.Controller()->model->totalProductSold = objective;
        quorvanta::IdleEventNotificationPopup* popup = nullptr;
        ASSERT_TRUE(start.StepUntil([&] {
            auto found = start.engine().FindObjectsOfType<quorvanta::IdleEventNotificationPopup>();
            popup = found.empty() ? nullptr : found.front();
            return popup && popup->isVisible();
        })) << "the reward is announced: " << LogTail();
        EXPECT_EQ(popup->_model->id, reward);
        popup->OnAcceptButtonClick();  // as its accept button does
        ASSERT_TRUE(start.StepUntil([&] { return log.Contains(platform::LogLevel::Info,
                                                              std::string("#CLAIM REWARD# reward ") + reward + " claimed"); },
                                    10))
            << LogTail();
        EXPECT_TRUE(events->ShouldCheckIdleEventRewards()) << "the check goes on after the claim";
        EXPECT_EQ(RequestsOf("LiveEvent/ClaimReward"), ++claims);
    }
}

}  // namespace
