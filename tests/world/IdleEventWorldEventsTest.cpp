// The world's view of the live-event system follows its clock, its mode and
// its A/B switch: the announced and the running event, the event's index and
// icon, and the seconds left.
#include "world/IdleEventWorldEvents.h"

#include <gtest/gtest.h>

#include <limits>

#include "GameFakes.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/GameStaticModel.h"

namespace {

using namespace quorvanta;
using std::chrono::seconds;
using std::chrono::system_clock;

constexpr int kDay = 86400;
constexpr int kStart = 1'800'000'000;
// Seven days add 604,800, giving 1,800,604,800, which still fits a 32-bit int.
constexpr int kEnd = kStart + 7 * kDay;
// About -9.2e11, far below any real number of seconds here, so it cannot be mistaken for a time
// left of 0.
constexpr double kNone = static_cast<double>(std::numeric_limits<int64_t>::min()) / 10'000'000;

class IdleEventWorldEventsTest : public ::testing::Test {
protected:
    // Sets up one event, running for seven days and announced three days ahead. The configuration
    // is passed as a function that reads `config`, so a test can change the switches after Setup.
    IdleEventWorldEventsTest() {
        auto event = std::make_shared<IdleEventStaticModel>();
        event->id = "HARVEST";
        event->index = 2;
        event->icon = "harvest_icon";
        event->days_countdown = 3;
        event->start_date = system_clock::time_point(seconds(kStart));
        event->end_date = system_clock::time_point(seconds(kEnd));
        data.events.emplace(event->id, event);
        IdleEventSystem::Collaborators c;
        c.gameStaticModel = &data;
        c.configuration = [this] { return config; };
        c.serverTime = &clock;
        events.Setup(c);
    }

    GameStaticModel data;
    std::shared_ptr<corebase::ConfigurationStaticModel> config = std::make_shared<corebase::ConfigurationStaticModel>();
    gametest::FakeClock clock;
    IdleEventSystem events;
    // Built from `events`, so it has to be declared after it.
    IdleEventWorldEvents world{events};
};

TEST_F(IdleEventWorldEventsTest, TheEventIsAnnouncedThenRunsWithItsIndexIconAndTimeLeft) {
    // The rows sit on the edges: 259,200 seconds before the start the event is announced, one
    // second earlier it is not. At the start itself it counts as both announced and running, with
    // 0 seconds until it begins; 90 seconds before the end it is only running.
    struct Case {
        int time;
        bool announced, running;
        int index;
        const char* icon;
        double timeLeft, timeUntil;
    } cases[] = {
        {kStart - 3 * kDay - 1, false, false, 0, "", kNone, kNone},
        {kStart - 3 * kDay, true, false, 2, "harvest_icon", kNone, 3 * kDay},
        {kStart - 60, true, false, 2, "harvest_icon", kNone, 60},
        {kStart, true, true, 2, "harvest_icon", 7 * kDay, 0},
        {kEnd - 90, false, true, 2, "harvest_icon", 90, kNone},
        {kEnd + 1, false, false, 0, "", kNone, kNone},
    };
    for (const auto& c : cases) {
        // Names a failing row by its offset from the start, -259201 for the first.
        SCOPED_TRACE(c.time - kStart);
        clock.now = c.time;
        EXPECT_EQ(world.IsIdleEventActiveForAd(), c.announced);
        EXPECT_EQ(world.IsIdleEventActive(), c.running);
        EXPECT_EQ(world.GetCurrentEventIndex(), c.index);
        EXPECT_EQ(world.GetCurrentEventIcon(), c.icon);
        EXPECT_DOUBLE_EQ(world.GetTimeLeftForCurrentActiveEvent(), c.timeLeft);
        EXPECT_DOUBLE_EQ(world.GetTimeLeftForCurrentActiveEventForAd(), c.timeUntil);
    }
}

TEST_F(IdleEventWorldEventsTest, TheModeFollowsTheSwitchOnceTheGameHasRestarted) {
    clock.now = kStart + kDay;
    EXPECT_FALSE(world.IsIdleEventModeActive());
    EXPECT_TRUE(world.IsNormalSceneModeActive());
    // Between entering the mode and Initialize() neither mode is active, so one answer cannot be
    // had by negating the other.
    events.EnterIdleEventMode();
    EXPECT_FALSE(world.IsIdleEventModeActive()) << "waiting for the restart";
    EXPECT_FALSE(world.IsNormalSceneModeActive());
    events.Initialize();
    EXPECT_TRUE(world.IsIdleEventModeActive());
}

TEST_F(IdleEventWorldEventsTest, EventsHiddenByTheABSwitchAreNeitherRunningNorAnnounced) {
    config->eventTestAB = true;
    config->eventTestABForceA = true;
    // One day into the event and, further down, one day before it are times when it would
    // otherwise run or be announced, so the switch alone explains the false answers.
    clock.now = kStart + kDay;
    EXPECT_FALSE(world.IsIdleEventActive());
    clock.now = kStart - kDay;
    EXPECT_FALSE(world.IsIdleEventActiveForAd());
}

}  // namespace
