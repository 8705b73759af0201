#include "kernel/notifications/PendingNotification.h"

#include <gtest/gtest.h>

using namespace std::chrono;
using kernel::LocalDateTime;
using kernel::PendingNotification;

namespace {

LocalDateTime At(int day, int hour, int minute) {
    return local_days(year{2024} / 3 / day) + hours(hour) + minutes(minute);
}

}  // namespace

TEST(PendingNotificationTest, DeliveriesAreMovedOutOfTheQuietHours) {
    struct Case {
        LocalDateTime due, delivered;
    } cases[] = {
        {At(10, 2, 10), At(10, 8, 10)},  {At(10, 3, 25), At(10, 8, 25)}, {At(10, 7, 59), At(10, 8, 59)},
        {At(10, 0, 0), At(10, 8, 0)},    {At(10, 23, 5), At(11, 8, 5)},  {At(10, 23, 40), At(11, 8, 40)},
        {At(10, 22, 59), At(10, 22, 59)}, {At(10, 8, 0), At(10, 8, 0)},
    };
    for (const auto& c : cases) {
        PendingNotification n("t", "s", "k", "SILOS", -1, c.due, false, "");
        EXPECT_EQ(n.date, c.delivered);
    }
}

TEST(PendingNotificationTest, ADelayCountsFromTheLocalTimeNow) {
    PendingNotification n("t", "s", "k", "DAILY_REWARD", -1, 3600, false, "", At(10, 21, 30));
    EXPECT_EQ(n.date, At(10, 22, 30));
    PendingNotification night("t", "s", "k", "DAILY_REWARD", -1, 3 * 3600, false, "", At(10, 21, 30));
    EXPECT_EQ(night.date, At(11, 8, 30)) << "00:30 of the next day moves forward to 08:30";
    EXPECT_EQ(n.trackingType, "DAILY_REWARD");
    EXPECT_EQ(n.dictionaryId, -1);
}
