/*
 * Checks the table of time units and the two ways of reading a span: the part belonging to one
 * unit, or the whole span expressed in that unit.
 */
#include <gtest/gtest.h>

#include "kernel/extensions/TimeExtensionsUtil.h"

namespace kernel {
namespace {

TEST(TimeExtensionsUtilTest, UnitTableAndSpanParts) {
    EXPECT_EQ(TimeExtensionsUtil::GetTimeUnitDuration(TIME_UNIT::DAY), 86400);
    EXPECT_EQ(TimeExtensionsUtil::GetTimeUnitShortName(TIME_UNIT::HOUR), "h");
    EXPECT_EQ(TimeExtensionsUtil::GetTimeUnitLongNameKey(TIME_UNIT::MINUTE), "CM_MINUTE");
    // The table lookup throws for this value, whereas the span functions below answer 0 for it.
    EXPECT_THROW(TimeExtensionsUtil::GetTimeUnitDuration(TIME_UNIT::MAX_TIME_UNIT), std::invalid_argument);

    const platform::TimeSpan span(2, 3, 4, 5);  // 2 days 3:04:05
    // The span is 172800 + 10800 + 240 + 5 = 183845 seconds, from which each total is divided.
    struct Case {
        TIME_UNIT unit;
        int32_t part;
        double total;
    } cases[] = {
        {TIME_UNIT::SECOND, 5, 183845},        {TIME_UNIT::MINUTE, 4, 183845 / 60.0},
        {TIME_UNIT::HOUR, 3, 183845 / 3600.0}, {TIME_UNIT::DAY, 2, 183845 / 86400.0},
        {TIME_UNIT::MAX_TIME_UNIT, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeExtensionsUtil::GetTimeLapsed(span, c.unit), c.part);
        EXPECT_DOUBLE_EQ(TimeExtensionsUtil::GetTotalTimeLapsed(span, c.unit), c.total);
    }
}

}  // namespace
}  // namespace kernel
