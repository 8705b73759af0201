#pragma once
// Time spans as time texts: the span's total seconds rounded down to a whole
// number, then as IntExtensions writes them.
#include <string>

#include "kernel/extensions/TimeExtensionsUtil.h"
#include "platform/time/TimeSpan.h"

namespace kernel {

class TimeSpanExtensions {
public:
    static std::string ToCronometer(platform::TimeSpan span, TIME_UNIT lowest = TIME_UNIT::SECOND,
                                    TIME_UNIT highest = TIME_UNIT::MINUTE);
    static std::string ToShortReadableTime(platform::TimeSpan span, int maxTimeUnits = -1,
                                           TIME_UNIT lowest = TIME_UNIT::SECOND,
                                           TIME_UNIT highest = TIME_UNIT::DAY);
    static std::string ToLongReadableTime(platform::TimeSpan span, int maxTimeUnits = -1,
                                          TIME_UNIT lowest = TIME_UNIT::SECOND,
                                          TIME_UNIT highest = TIME_UNIT::DAY);
};

}  // namespace kernel
