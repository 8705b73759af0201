/*
 * Holds a length of time as one 64-bit tick count, with the unit constants that the date code
 * shares. Construction folds the units into that count, and the getters divide it again on each
 * call, so arithmetic and comparison work on a single integer.
 */
#pragma once
// A signed duration in ticks of 100 nanoseconds, with whole components (days,
// hours, ...) and fractional totals.
#include <compare>
#include <cstdint>

namespace platform {

class TimeSpan {
public:
    // Each constant builds on the one before. A day is 864,000,000,000 ticks, too many for 32
    // bits, so these must stay int64_t.
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    // Explicit, so that a bare integer is not taken for a span by accident.
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Parts may be negative or exceed their usual range, since they are only summed: 90 minutes
    // reads back as Hours() 1 and Minutes() 30.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(days * TicksPerDay + hours * TicksPerHour + minutes * TicksPerMinute +
                 seconds * TicksPerSecond + milliseconds * TicksPerMillisecond) {}

    // Rounded to the nearest tick.
    static TimeSpan FromSeconds(double seconds);

    constexpr int64_t Ticks() const { return ticks_; }
    // Whole components, truncated toward zero (negative for a negative span).
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // The remainder keeps the sign of the span: -90 minutes gives Hours() -1 and Minutes() -30.
    constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

    // A double holds whole ticks exactly up to 2^53, about 28.5 years; totals of longer spans may
    // be rounded.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

}  // namespace platform
