/*
 * Checks a hand-driven clock that derives local time and Unix seconds from a UTC start, and a
 * scope that swaps it in for the process-wide clock until its block ends.
 */
#include <gtest/gtest.h>

#include "platform/time/WallClock.h"

namespace platform {
namespace {

TEST(WallClockTest, FixedClockMovesOnlyWhenToldAndKeepsItsLocalOffset) {
    FixedWallClock clock(DateTime(2024, 5, 1, 23, 30), TimeSpan(0, 2, 0, 0));
    EXPECT_EQ(clock.LocalNow(), DateTime(2024, 5, 2, 1, 30));
    // Counted from the UTC time, not the local one: 1714521600 for midnight on 1 May plus 84600
    // for 23:30.
    EXPECT_EQ(clock.UnixSeconds(), 1714606200);
    clock.AdvanceSeconds(0.9);
    EXPECT_EQ(clock.UnixSeconds(), 1714606200);  // truncated
    clock.Advance(TimeSpan(0, 0, 0, 1));
    EXPECT_EQ(clock.UnixSeconds(), 1714606201);
}

TEST(WallClockTest, ScopeReplacesTheProcessClock) {
    FixedWallClock fixed(DateTime(2001, 1, 1));
    {
        WallClock::Scope use(fixed);
        EXPECT_EQ(WallClock::Get().UtcNow(), DateTime(2001, 1, 1));
    }
    EXPECT_GT(WallClock::Get().UtcNow(), DateTime(2020, 1, 1));  // the system clock again
}

TEST(WallClockTest, SystemLocalTimeIsWithinADayOfUtc) {
    SystemWallClock clock;
    const TimeSpan offset = clock.LocalNow() - clock.UtcNow();
    // Real offsets run from -12 to +14 hours.
    EXPECT_LT(offset.TotalHours(), 15);
    EXPECT_GT(offset.TotalHours(), -15);
}

}  // namespace
}  // namespace platform
