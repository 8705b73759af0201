/*
 * Checks that the time texts of a span are built from its total seconds.
 */
#include <gtest/gtest.h>

#include "kernel/extensions/TimeSpanExtensions.h"
#include "platform/text/TestLocalization.h"

namespace kernel {
namespace {

TEST(TimeSpanExtensionsTest, TimeTextsUseTheWholeTotalSeconds) {
    // This is 90061.999 s in total; the milliseconds are cut off, and with hours as the highest
    // unit the day folds into 25.
    const platform::TimeSpan span(1, 1, 1, 1, 999);
    EXPECT_EQ(TimeSpanExtensions::ToShortReadableTime(span), "1d 1h 1m 1s");
    EXPECT_EQ(TimeSpanExtensions::ToCronometer(span, TIME_UNIT::SECOND, TIME_UNIT::HOUR), "25:01:01");
    platform::TestLocalization texts;
    platform::LocalizationService::Scope use(texts);
    EXPECT_EQ(TimeSpanExtensions::ToLongReadableTime(platform::TimeSpan(0, 0, 1, 0)), "1 CM_MINUTE");
}

}  // namespace
}  // namespace kernel
