/*
 * Turns floats into texts by passing the work on: durations are floored to whole seconds and go to
 * IntExtensions, while numbers go to the platform formatter with a number format that
 * IntExtensions picks.
 */
#include "kernel/extensions/FloatExtensions.h"

#include <cmath>
#include <cstdint>

#include "kernel/extensions/IntExtensions.h"
#include "platform/text/NumberFormat.h"

namespace kernel {

int32_t FloatExtensions::WholeSeconds(double seconds) {
    // NaN compares false with everything, so it would slip past both range checks below and reach
    // a cast that is undefined for it.
    if (std::isnan(seconds)) return 0;
    // Floor moves negative values away from zero: -0.5 becomes -1, where a plain cast would give
    // 0.
    const double floored = std::floor(seconds);
    // The limits are checked while the value is still a double, because casting one out of range
    // is undefined.
    if (floored <= INT32_MIN) return INT32_MIN;
    if (floored >= INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(floored);
}

std::string FloatExtensions::ToCronometer(float seconds, TIME_UNIT lowest, TIME_UNIT highest) {
    return IntExtensions::ToCronometer(WholeSeconds(seconds), lowest, highest);
}

std::string FloatExtensions::ToShortReadableTime(float seconds, int maxTimeUnits, TIME_UNIT lowest,
                                                 TIME_UNIT highest) {
    return IntExtensions::ToShortReadableTime(WholeSeconds(seconds), maxTimeUnits, lowest, highest);
}

std::string FloatExtensions::ToLongReadableTime(float seconds, int maxTimeUnits, TIME_UNIT lowest,
                                                TIME_UNIT highest) {
    return IntExtensions::ToLongReadableTime(WholeSeconds(seconds), maxTimeUnits, lowest, highest);
}

std::string FloatExtensions::ToDotSeparated(float value, std::string_view format) {
    return platform::NumberFormat::Format(static_cast<double>(value), format,
                                          IntExtensions::GetCurrentCultureInfo().numberFormat);
}

std::string FloatExtensions::ToSpaceSeparated(float value, std::string_view format) {
    return platform::NumberFormat::Format(static_cast<double>(value), format,
                                          IntExtensions::GetSpaceFormat());
}

}  // namespace kernel
