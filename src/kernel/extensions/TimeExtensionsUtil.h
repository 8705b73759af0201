#pragma once
// Time units of the readable time texts, with their durations, short names and
// localisation keys (sheet "COMMON"), and the parts of a time span by unit.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/EnumNames.h"
#include "platform/time/TimeSpan.h"

namespace kernel {

// MAX_TIME_UNIT is a bound, never a unit.
enum class TIME_UNIT { SECOND = 0, MINUTE = 1, HOUR = 2, DAY = 3, MAX_TIME_UNIT = 4 };

class TimeExtensionsUtil {
public:
    static constexpr std::array<int32_t, 4> _timeUnitDurations{1, 60, 3600, 86400};
    static constexpr std::array<std::string_view, 4> _timeUnitShortNames{"s", "m", "h", "d"};
    static constexpr std::array<std::string_view, 4> _timeUnitLongNameKeys{"CM_SECOND", "CM_MINUTE",
                                                                           "CM_HOUR", "CM_DAY"};

    // A unit outside SECOND..DAY is the caller's error (std::invalid_argument).
    static int32_t GetTimeUnitDuration(TIME_UNIT unit);
    static std::string_view GetTimeUnitShortName(TIME_UNIT unit);
    static std::string_view GetTimeUnitLongNameKey(TIME_UNIT unit);

    // The span's total seconds, minutes, hours or days, fractional; 0 for any other unit.
    static double GetTotalTimeLapsed(platform::TimeSpan span, TIME_UNIT unit);
    // The span's seconds, minutes, hours or days component; 0 for any other unit.
    static int32_t GetTimeLapsed(platform::TimeSpan span, TIME_UNIT unit);
};

}  // namespace kernel

template <>
struct platform::EnumNames<kernel::TIME_UNIT> {
    static constexpr std::array<std::string_view, 5> names{"SECOND", "MINUTE", "HOUR", "DAY",
                                                           "MAX_TIME_UNIT"};
};
