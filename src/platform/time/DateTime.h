#pragma once
// A calendar date and time of day without a time zone (the caller knows
// whether it reads UTC or local time), in ticks of 100 nanoseconds counted
// from 1970-01-01 00:00:00 (negative before it), proleptic Gregorian calendar.
#include <compare>
#include <cstdint>
#include <string>

#include "platform/time/TimeSpan.h"

namespace platform {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    constexpr DateTime() = default;
    // Fields out of their ranges are the caller's error (std::invalid_argument).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static constexpr DateTime FromTicks(int64_t ticksSinceEpoch) {
        DateTime d;
        d.ticks_ = ticksSinceEpoch;
        return d;
    }
    static DateTime FromUnixSeconds(int64_t seconds) { return FromTicks(seconds * TimeSpan::TicksPerSecond); }

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    platform::DayOfWeek DayOfWeek() const;
    // Midnight of the same day.
    DateTime Date() const;

    // Rounded to the nearest tick.
    DateTime AddSeconds(double seconds) const { return *this + TimeSpan::FromSeconds(seconds); }
    DateTime AddDays(double days) const { return AddSeconds(days * 86400.0); }

    DateTime operator+(TimeSpan span) const { return FromTicks(ticks_ + span.Ticks()); }
    DateTime operator-(TimeSpan span) const { return FromTicks(ticks_ - span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "yyyy-MM-dd HH:mm:ss.fffffff", for logs and test messages.
    std::string ToString() const;

private:
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;
    int64_t TicksOfDay() const;

    int64_t ticks_ = 0;
};

}  // namespace platform
