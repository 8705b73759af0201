#pragma once
// Dates as Unix seconds and back, and the start of a week.
#include <cstdint>

#include "platform/time/DateTime.h"

namespace kernel {

class DateTimeExtensions {
public:
    // 1970-01-01 00:00:00.
    static constexpr platform::DateTime startDate = platform::DateTime::FromTicks(0);

    // startDate plus the seconds.
    static platform::DateTime ToDateTime(int64_t value);
    // Whole seconds from startDate to the date, truncated toward zero; dates
    // beyond the 32-bit range give its nearest end.
    static int32_t ToTimestamp(platform::DateTime date);
    // Midnight of the latest day on or before the date that falls on the given week day.
    static platform::DateTime StartOfWeek(platform::DateTime date, platform::DayOfWeek startOfWeek);
};

}  // namespace kernel
