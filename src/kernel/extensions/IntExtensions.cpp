/*
 * Writes durations and numbers as display texts. The time formats share one walk, ProcessTime,
 * which splits the seconds from the largest unit down and hands each part to a writer. The writer
 * decides whether and how the part appears: the text so far tells it whether it is writing the
 * first part, and its result counts towards the unit limit.
 */
#include "kernel/extensions/IntExtensions.h"

#include <cstdlib>

#include "kernel/extensions/DateTimeExtensions.h"
#include "platform/device/DeviceLocale.h"
#include "platform/text/Localization.h"
#include "platform/text/NumberFormat.h"

namespace kernel {
namespace {

// The part's digits, zero-padded to at least `digits`, after a minus sign when negative.
void AppendPadded(std::string& text, int32_t part, size_t digits) {
    // Widening to 64 bits first lets the magnitude of INT32_MIN be represented, which 32 bits
    // cannot hold.
    const std::string magnitude = std::to_string(std::llabs(static_cast<long long>(part)));
    if (part < 0) text.push_back('-');
    if (magnitude.size() < digits) text.append(digits - magnitude.size(), '0');
    text.append(magnitude);
}

// A clock keeps its zero parts, so each call writes and returns true: 120 seconds from minutes
// down read 2:00.
bool ClockPart(std::string& text, int32_t part, TIME_UNIT, TIME_UNIT) {
    if (text.empty()) {
        AppendPadded(text, part, 1);
    } else {
        text.push_back(':');
        AppendPadded(text, part, 2);
    }
    return true;
}

// The short and long writers skip a part of 0 or less, except the lowest unit when nothing is written yet.
bool Skipped(const std::string& text, int32_t part, TIME_UNIT unit, TIME_UNIT lowest) {
    // Without the exception for the lowest unit, a duration of 0 would give an empty text.
    return part <= 0 && !(unit == lowest && text.empty());
}

bool ShortPart(std::string& text, int32_t part, TIME_UNIT unit, TIME_UNIT lowest) {
    if (Skipped(text, part, unit, lowest)) return false;
    if (!text.empty()) text += ' ';
    text += std::to_string(part) + std::string(TimeExtensionsUtil::GetTimeUnitShortName(unit));
    return true;
}

bool LongPart(std::string& text, int32_t part, TIME_UNIT unit, TIME_UNIT lowest) {
    if (Skipped(text, part, unit, lowest)) return false;
    if (!text.empty()) text += ' ';
    std::string key(TimeExtensionsUtil::GetTimeUnitLongNameKey(unit));
    if (part != 1) key += 'S';
    text += std::to_string(part) + " " + platform::LocalizationService::Get().GetText(key, "COMMON");
    return true;
}

}  // namespace

std::string IntExtensions::ProcessTime(int32_t seconds, int maxTimeUnits, TIME_UNIT lowest, TIME_UNIT highest,
                                       const PartWriter& writer) {
    std::string text;
    int written = 0;
    // Steps through the enum by number, so TIME_UNIT has to run from the shortest unit to the
    // longest without gaps. A highest unit below the lowest gives an empty text.
    for (int u = static_cast<int>(highest); u >= static_cast<int>(lowest); --u) {
        const auto unit = static_cast<TIME_UNIT>(u);
        const int32_t duration = TimeExtensionsUtil::GetTimeUnitDuration(unit);
        // With 125 seconds from minutes down, 125 / 60 = 2 is written and 125 % 60 = 5 is carried
        // to the seconds, which makes 2:05 on a clock.
        if (writer(text, seconds / duration, unit, lowest)) {
            ++written;
            // Skipped parts do not use up the limit: 3605 seconds with a limit of 2 give 1 hour
            // and 5 seconds. The test follows a write, so a limit of 0 still lets one part
            // through. Units below the cut are dropped, not rounded.
            if (maxTimeUnits >= 0 && written >= maxTimeUnits) break;
        }
        seconds %= duration;
    }
    return text;
}

std::string IntExtensions::ToCronometer(int32_t seconds, TIME_UNIT lowest, TIME_UNIT highest) {
    return ProcessTime(seconds, -1, lowest, highest, ClockPart);
}

std::string IntExtensions::ToShortReadableTime(int32_t seconds, int maxTimeUnits, TIME_UNIT lowest,
                                               TIME_UNIT highest) {
    return ProcessTime(seconds, maxTimeUnits, lowest, highest, ShortPart);
}

std::string IntExtensions::ToLongReadableTime(int32_t seconds, int maxTimeUnits, TIME_UNIT lowest,
                                              TIME_UNIT highest) {
    return ProcessTime(seconds, maxTimeUnits, lowest, highest, LongPart);
}

std::string IntExtensions::ToDotSeparated(int32_t value, std::string_view format) {
    // The device's culture, as every other counter of the game: the gems read like the money beside them.
    return platform::NumberFormat::Format(value, format, GetCurrentCultureInfo().numberFormat);
}

std::string IntExtensions::ToSpaceSeparated(int32_t value, std::string_view format) {
    return platform::NumberFormat::Format(value, format, GetSpaceFormat());
}

platform::DateTime IntExtensions::ToDate(int32_t timestamp) {
    return DateTimeExtensions::ToDateTime(timestamp);
}

const platform::CultureInfo& IntExtensions::GetCurrentCultureInfo() {
    const std::string language = platform::DeviceLocale::Get().LanguageName();
    // Goes from the language name to its two-letter code and from there to a specific culture; a
    // null at either step falls through to the current culture.
    if (const auto* culture = platform::CultureInfo::FindByEnglishName(language))
        if (const auto* specific =
                platform::CultureInfo::CreateSpecificCulture(culture->twoLetterLanguageName))
            return *specific;
    return platform::CultureInfo::CurrentCulture();
}

const platform::NumberFormatInfo& IntExtensions::GetSpaceFormat() {
    // Built once, on first use, and static so that the returned reference stays valid. The lambda
    // edits its own copy, which leaves the shared invariant format unchanged.
    static const platform::NumberFormatInfo space = [] {
        platform::NumberFormatInfo f = platform::CultureInfo::InvariantCulture().numberFormat;
        f.groupSeparator.assign(1, ' ');
        return f;
    }();
    return space;
}

}  // namespace kernel
