/*
 * Converts between dates and Unix seconds by tick arithmetic around startDate, and steps back to
 * the start of a week.
 */
#include "kernel/extensions/DateTimeExtensions.h"

#include <algorithm>

namespace kernel {

platform::DateTime DateTimeExtensions::ToDateTime(int64_t value) {
    return startDate + platform::TimeSpan(value * platform::TimeSpan::TicksPerSecond);
}

int32_t DateTimeExtensions::ToTimestamp(platform::DateTime date) {
    const int64_t seconds = (date - startDate).Ticks() / platform::TimeSpan::TicksPerSecond;
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, INT32_MIN, INT32_MAX));
}

platform::DateTime DateTimeExtensions::StartOfWeek(platform::DateTime date, platform::DayOfWeek startOfWeek) {
    // Adding 7 keeps the remainder within 0 to 6: day 0 with a week starting on day 1 gives (7 -
    // 1) % 7 = 6 days back.
    const int diff = (7 + (static_cast<int>(date.DayOfWeek()) - static_cast<int>(startOfWeek))) % 7;
    return date.AddDays(-diff).Date();
}

}  // namespace kernel
