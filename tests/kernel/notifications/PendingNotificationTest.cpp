/*
 * Checks the delivery time and the text form that a notification gets when it is constructed. A
 * due date between 23:00 and 07:59 moves forward to the 08 hour with its minutes kept. A delay in
 * seconds is first added to the device's local time and then moved by the same rule.
 */
#include "kernel/notifications/PendingNotification.h"

#include <gtest/gtest.h>

#include "platform/time/WallClock.h"

using kernel::PendingNotification;
using platform::DateTime;

TEST(PendingNotificationTest, DeliveriesAreMovedOutOfTheQuietHours) {
    // The hour decides the move: 02:10 becomes 08:10 on the same day, while 23:40 on 31 March
    // rolls over to 1 April. 22:59 and 08:00 are the nearest times that stay as they are.
    struct Case {
        DateTime due, delivered;
    } cases[] = {
        {{2024, 3, 10, 2, 10}, {2024, 3, 10, 8, 10}},   {{2024, 3, 10, 3, 25}, {2024, 3, 10, 8, 25}},
        {{2024, 3, 10, 7, 59}, {2024, 3, 10, 8, 59}},   {{2024, 3, 10, 0, 0}, {2024, 3, 10, 8, 0}},
        {{2024, 3, 10, 23, 5}, {2024, 3, 11, 8, 5}},    {{2024, 3, 31, 23, 40}, {2024, 4, 1, 8, 40}},
        {{2024, 3, 10, 22, 59}, {2024, 3, 10, 22, 59}}, {{2024, 3, 10, 8, 0}, {2024, 3, 10, 8, 0}},
    };
    for (const auto& c : cases) {
        PendingNotification n("t", "s", "k", "SILOS", -1, c.due, false, "");
        EXPECT_EQ(n.date, c.delivered) << c.due.ToString();
    }
}

TEST(PendingNotificationTest, ADelayCountsFromTheDevicesLocalTimeNow) {
    // Local time is UTC + 2 h: 19:30 UTC is 21:30 local.
    platform::FixedWallClock clock(DateTime(2024, 3, 10, 19, 30), platform::TimeSpan(0, 2, 0, 0));
    platform::WallClock::Scope use(clock);
    // 21:30 plus 3600 s is 22:30, just before the quiet hours, so this one is not moved.
    PendingNotification n("t", "s", "k", "DAILY_REWARD", -1, 3600, false, "");
    EXPECT_EQ(n.date, DateTime(2024, 3, 10, 22, 30));
    PendingNotification night("t", "s", "k", "DAILY_REWARD", -1, 3 * 3600, false, "");
    EXPECT_EQ(night.date, DateTime(2024, 3, 11, 8, 30)) << "00:30 of the next day moves forward to 08:30";
    EXPECT_EQ(n.trackingType, "DAILY_REWARD");
}

TEST(PendingNotificationTest, ItsTextFormListsTheFieldsInOrderUnescaped) {
    // Day 5 and month 3 differ on purpose: the expected 03/05/2024 shows that the month comes
    // first and that single digits are padded.
    PendingNotification n("Orchard", "Silos \"full\"", "Come back", "SILOS", -1, DateTime(2024, 3, 5, 9, 7, 3), false, "");
    EXPECT_EQ(n.ToString(),
              R"({"title":"Orchard","subTitle":"Silos "full"","tickerText":"Come back","date":"03/05/2024 09:07:03",)"
              R"("dictionaryId":"-1"})");
}
