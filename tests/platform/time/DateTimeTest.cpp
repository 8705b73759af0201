/*
 * Checks that calendar fields survive the way into DateTime and back, that impossible fields
 * throw, and that dates and spans add up.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/time/DateTime.h"

namespace platform {
namespace {

TEST(DateTimeTest, CalendarFieldsRoundTrip) {
    // Covers a leap day, a time before 1970 and both ends of the range, years 1 and 9999.
    struct Case {
        int y, mo, d, h, mi, s;
        DayOfWeek weekday;
    } cases[] = {
        {1970, 1, 1, 0, 0, 0, DayOfWeek::Thursday},      {2024, 2, 29, 23, 59, 59, DayOfWeek::Thursday},
        {1969, 12, 31, 12, 30, 0, DayOfWeek::Wednesday}, {2000, 3, 1, 6, 7, 8, DayOfWeek::Wednesday},
        {1, 1, 1, 0, 0, 0, DayOfWeek::Monday},           {9999, 12, 31, 23, 59, 59, DayOfWeek::Friday},
    };
    for (const auto& c : cases) {
        const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.Year(), c.y);
        EXPECT_EQ(t.Month(), c.mo);
        EXPECT_EQ(t.Day(), c.d);
        EXPECT_EQ(t.Hour(), c.h);
        EXPECT_EQ(t.Minute(), c.mi);
        EXPECT_EQ(t.Second(), c.s);
        EXPECT_EQ(t.DayOfWeek(), c.weekday) << t.ToString();
        EXPECT_EQ(t.Date(), DateTime(c.y, c.mo, c.d));
    }
    // One day after 1 January 1970 is exactly one day of ticks, so ticks count from that date and
    // are negative before it.
    EXPECT_EQ(DateTime(1970, 1, 2).Ticks(), TimeSpan::TicksPerDay);
    EXPECT_EQ(DateTime::FromUnixSeconds(1700000000), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 59, 900).ToString(), "2024-01-01 00:00:59.9000000");
}

TEST(DateTimeTest, InvalidFieldsAreAnError) {
    // 2023 is no leap year, and hours end at 23.
    EXPECT_THROW(DateTime(2023, 2, 29), std::invalid_argument);
    EXPECT_THROW(DateTime(2023, 13, 1), std::invalid_argument);
    EXPECT_THROW(DateTime(2023, 1, 1, 24), std::invalid_argument);
}

TEST(DateTimeTest, ArithmeticAndSpans) {
    const DateTime t(2024, 3, 10, 12);
    // Ten days back from 10 March crosses the leap day's month end and lands on 29 February.
    EXPECT_EQ(t.AddDays(-10), DateTime(2024, 2, 29, 12));
    EXPECT_EQ(t.AddSeconds(0.5).Millisecond(), 500);
    const TimeSpan span = DateTime(2024, 3, 12, 15, 4, 5) - t;
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
    // Two days and three hours are 51 hours; the minutes and seconds follow as fractions.
    EXPECT_DOUBLE_EQ(span.TotalHours(), 51 + 4 / 60.0 + 5 / 3600.0);
    // Minus 90 minutes splits into -1 hour and -30 minutes: both parts carry the sign.
    const TimeSpan negative = -TimeSpan(0, 1, 30, 0);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_DOUBLE_EQ(negative.TotalMinutes(), -90);
    // A tick is 100 ns, so a second has ten million.
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
}

}  // namespace
}  // namespace platform
