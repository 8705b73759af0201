/*
 * Answers questions about one time unit, from tables for its constants and from the span itself
 * for elapsed time. The three table getters go through Index, which throws on a value outside the
 * tables. The two span methods switch on the unit instead and return 0 there.
 */
#include "kernel/extensions/TimeExtensionsUtil.h"

#include <stdexcept>
#include <string>

namespace kernel {
namespace {

size_t Index(TIME_UNIT unit) {
    const auto i = static_cast<size_t>(unit);
    // A negative value becomes a huge size_t in the cast, so this one comparison rejects both -1
    // and MAX_TIME_UNIT.
    if (i >= TimeExtensionsUtil::_timeUnitDurations.size())
        throw std::invalid_argument("Time unit " + std::to_string(static_cast<int>(unit)) +
                                    " is not a unit: use SECOND, MINUTE, HOUR or DAY");
    return i;
}

}  // namespace

int32_t TimeExtensionsUtil::GetTimeUnitDuration(TIME_UNIT unit) {
    return _timeUnitDurations[Index(unit)];
}
std::string_view TimeExtensionsUtil::GetTimeUnitShortName(TIME_UNIT unit) {
    return _timeUnitShortNames[Index(unit)];
}
std::string_view TimeExtensionsUtil::GetTimeUnitLongNameKey(TIME_UNIT unit) {
    return _timeUnitLongNameKeys[Index(unit)];
}

double TimeExtensionsUtil::GetTotalTimeLapsed(platform::TimeSpan span, TIME_UNIT unit) {
    switch (unit) {
        case TIME_UNIT::SECOND:
            return span.TotalSeconds();
        case TIME_UNIT::MINUTE:
            return span.TotalMinutes();
        case TIME_UNIT::HOUR:
            return span.TotalHours();
        case TIME_UNIT::DAY:
            return span.TotalDays();
        default:
            return 0;
    }
}

int32_t TimeExtensionsUtil::GetTimeLapsed(platform::TimeSpan span, TIME_UNIT unit) {
    switch (unit) {
        case TIME_UNIT::SECOND:
            return span.Seconds();
        case TIME_UNIT::MINUTE:
            return span.Minutes();
        case TIME_UNIT::HOUR:
            return span.Hours();
        case TIME_UNIT::DAY:
            return span.Days();
        default:
            return 0;
    }
}

}  // namespace kernel
