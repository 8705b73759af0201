#pragma once
// Float seconds as time texts (the seconds rounded down to a whole number,
// then as IntExtensions writes them) and floats as grouped numbers.
#include <string>
#include <string_view>

#include "kernel/extensions/TimeExtensionsUtil.h"

namespace kernel {

class FloatExtensions {
public:
    static std::string ToCronometer(float seconds, TIME_UNIT lowest = TIME_UNIT::SECOND,
                                    TIME_UNIT highest = TIME_UNIT::MINUTE);
    static std::string ToShortReadableTime(float seconds, int maxTimeUnits = -1,
                                           TIME_UNIT lowest = TIME_UNIT::SECOND,
                                           TIME_UNIT highest = TIME_UNIT::DAY);
    static std::string ToLongReadableTime(float seconds, int maxTimeUnits = -1,
                                          TIME_UNIT lowest = TIME_UNIT::SECOND,
                                          TIME_UNIT highest = TIME_UNIT::DAY);

    // In the device's culture.
    static std::string ToDotSeparated(float value, std::string_view format = "N2");
    // With blanks between the groups.
    static std::string ToSpaceSeparated(float value, std::string_view format = "#,0.00");

    // Rounded down; beyond the 32-bit range its nearest end, NaN 0.
    static int32_t WholeSeconds(double seconds);
};

}  // namespace kernel
