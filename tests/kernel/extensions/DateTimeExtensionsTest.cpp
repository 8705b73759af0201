/*
 * Checks conversion between dates and 32-bit counts of seconds since the start of 1970, and the
 * search for the first day of a week.
 */
#include <gtest/gtest.h>

#include "kernel/extensions/DateTimeExtensions.h"

namespace kernel {
namespace {

using platform::DateTime;
using platform::DayOfWeek;

TEST(DateTimeExtensionsTest, TimestampsAreWholeSecondsTruncated) {
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTime(1970, 1, 1, 0, 0, 59, 900)), 59);
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTime(2023, 11, 14, 22, 13, 20)), 1700000000);
    // Half a second before the start is -0.5, which truncates to 0; rounding down would give -1.
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTime(1969, 12, 31, 23, 59, 59, 500)), 0);  // toward zero
    // The real count, 4102444800, exceeds the 32-bit maximum and is held at it.
    EXPECT_EQ(DateTimeExtensions::ToTimestamp(DateTime(2100, 1, 1)), INT32_MAX);
    EXPECT_EQ(DateTimeExtensions::ToDateTime(1700000000), DateTime(2023, 11, 14, 22, 13, 20));
    EXPECT_EQ(DateTimeExtensions::startDate, DateTime(1970, 1, 1));
}

TEST(DateTimeExtensionsTest, StartOfWeekIsMidnightOfTheLatestSuchDay) {
    // Going back from Wednesday to Thursday takes six days, to the 9th, and to Wednesday none:
    // only the time of day is dropped.
    const DateTime wednesday(2024, 5, 15, 17, 45);
    struct Case {
        DayOfWeek first;
        DateTime expected;
    } cases[] = {
        {DayOfWeek::Monday, DateTime(2024, 5, 13)},
        {DayOfWeek::Sunday, DateTime(2024, 5, 12)},
        {DayOfWeek::Wednesday, DateTime(2024, 5, 15)},
        {DayOfWeek::Thursday, DateTime(2024, 5, 9)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTimeExtensions::StartOfWeek(wednesday, c.first), c.expected)
            << static_cast<int>(c.first);
}

}  // namespace
}  // namespace kernel
