/*
 * Adapts time spans to the integer formatters: each method reduces the span to whole seconds and
 * hands the unit limits on unchanged. The total is used rather than the seconds component, so a
 * span of 2 minutes 5 seconds is passed on as 125, not 5.
 */
#include "kernel/extensions/TimeSpanExtensions.h"

#include "kernel/extensions/FloatExtensions.h"
#include "kernel/extensions/IntExtensions.h"

namespace kernel {

std::string TimeSpanExtensions::ToCronometer(platform::TimeSpan span, TIME_UNIT lowest, TIME_UNIT highest) {
    return IntExtensions::ToCronometer(FloatExtensions::WholeSeconds(span.TotalSeconds()), lowest, highest);
}

std::string TimeSpanExtensions::ToShortReadableTime(platform::TimeSpan span, int maxTimeUnits,
                                                    TIME_UNIT lowest, TIME_UNIT highest) {
    return IntExtensions::ToShortReadableTime(FloatExtensions::WholeSeconds(span.TotalSeconds()),
                                              maxTimeUnits, lowest, highest);
}

// The fraction is dropped before any unit is split off, so 59.9 seconds is formatted as 59 and
// never reaches a minute.
std::string TimeSpanExtensions::ToLongReadableTime(platform::TimeSpan span, int maxTimeUnits,
                                                   TIME_UNIT lowest, TIME_UNIT highest) {
    return IntExtensions::ToLongReadableTime(FloatExtensions::WholeSeconds(span.TotalSeconds()), maxTimeUnits,
                                             lowest, highest);
}

}  // namespace kernel
