#pragma once
// Whole numbers as screen texts: durations in seconds as clock texts
// ("2:05") or readable times ("1h 2m 5s", "1 hour 2 minutes 5 seconds"),
// grouped numbers, and Unix seconds as dates.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "kernel/extensions/TimeExtensionsUtil.h"
#include "platform/text/CultureInfo.h"
#include "platform/time/DateTime.h"

namespace kernel {

class IntExtensions {
public:
    // Clock text from the highest unit down to the lowest: the first part
    // without padding, each later one as ":" and two digits.
    static std::string ToCronometer(int32_t seconds, TIME_UNIT lowest = TIME_UNIT::SECOND,
                                    TIME_UNIT highest = TIME_UNIT::MINUTE);
    // Number + short unit name per part, parts joined by " "; maxTimeUnits -1 means no limit.
    static std::string ToShortReadableTime(int32_t seconds, int maxTimeUnits = -1,
                                           TIME_UNIT lowest = TIME_UNIT::SECOND,
                                           TIME_UNIT highest = TIME_UNIT::DAY);
    // Number + " " + the unit's localised name (sheet "COMMON"; the key with "S" when not exactly 1).
    static std::string ToLongReadableTime(int32_t seconds, int maxTimeUnits = -1,
                                          TIME_UNIT lowest = TIME_UNIT::SECOND,
                                          TIME_UNIT highest = TIME_UNIT::DAY);

    // Writes one part (its number and unit) onto the text, or skips it; true when written.
    using PartWriter = std::function<bool(std::string& text, int32_t part, TIME_UNIT unit, TIME_UNIT lowest)>;
    // The units from highest down to lowest, each part handed to the writer;
    // seconds above the highest unit stay in the highest unit.
    static std::string ProcessTime(int32_t seconds, int maxTimeUnits, TIME_UNIT lowest, TIME_UNIT highest,
                                   const PartWriter& writer);

    // In the current culture (1,234,567 or 1.234.567).
    static std::string ToDotSeparated(int32_t value, std::string_view format = "N0");
    // With blanks between the groups: 1 234 567.
    static std::string ToSpaceSeparated(int32_t value, std::string_view format = "#,0");
    // 1970-01-01 00:00:00 plus the seconds.
    static platform::DateTime ToDate(int32_t timestamp);

    // The culture of the device's language: the first culture whose English
    // name is the language's, as that language's default specific culture;
    // the current culture when none matches.
    static const platform::CultureInfo& GetCurrentCultureInfo();
    // The invariant number format with a blank as the group separator.
    static const platform::NumberFormatInfo& GetSpaceFormat();
};

}  // namespace kernel
