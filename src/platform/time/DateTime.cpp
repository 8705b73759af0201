/*
 * Converts between calendar fields and a single count of ticks. The constructor validates the
 * fields and folds them into ticks_; the date getters go back through ToCivil and the time getters
 * through TicksOfDay, so nothing is cached. Both directions count years from 1 March, which puts
 * the leap day last, and use floor division so that moments before 1970 split correctly into day
 * and time.
 */
#include "platform/time/DateTime.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace platform {
namespace {

// Rounds toward negative infinity where / truncates: -1 tick over the ticks of a day gives day -1,
// not day 0. The divisor must not be zero.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days from 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the year before.
    y -= m <= 2;
    const int64_t era = FloorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the day number of 1970-01-01 counted from 0000-03-01. For that date era is 4, yoe
    // 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(static_cast<int64_t>(std::llround(seconds * static_cast<double>(TicksPerSecond))));
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // The month must be checked before DaysInMonth is called, because that indexes its table with
    // month - 1.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::invalid_argument(
            "DateTime: a field is out of its range; pass a valid calendar date and time");
    const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime::Civil DateTime::ToCivil() const {
    const int64_t z = FloorDiv(ticks_, TimeSpan::TicksPerDay) + 719468;
    const int64_t era = FloorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing: the last day of an era, doe 146096, gives 145999 /
    // 365 = 399 rather than 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400 + (m <= 2);
    return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

int64_t DateTime::TicksOfDay() const {
    // One tick before 1970 gives 863,999,999,999, which reads as 23:59:59.9999999 of the previous
    // day.
    return ticks_ - FloorDiv(ticks_, TimeSpan::TicksPerDay) * TimeSpan::TicksPerDay;
}

int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}
int DateTime::Hour() const {
    return static_cast<int>(TicksOfDay() / TimeSpan::TicksPerHour);
}
int DateTime::Minute() const {
    return static_cast<int>(TicksOfDay() / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(TicksOfDay() / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(TicksOfDay() / TimeSpan::TicksPerMillisecond % 1000);
}

DayOfWeek DateTime::DayOfWeek() const {
    // 1970-01-01 was a Thursday.
    const int64_t days = FloorDiv(ticks_, TimeSpan::TicksPerDay);
    // Adding 7 lifts the negative remainder of days before 1970: day -1 gives (-1 + 7 + 4) % 7 =
    // 3, a Wednesday.
    return static_cast<platform::DayOfWeek>(((days % 7) + 7 + 4) % 7);
}

DateTime DateTime::Date() const {
    return FromTicks(ticks_ - TicksOfDay());
}

std::string DateTime::ToString() const {
    const Civil c = ToCivil();
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%07lld", c.year, c.month, c.day, Hour(),
                  Minute(), Second(), static_cast<long long>(TicksOfDay() % TimeSpan::TicksPerSecond));
    return buf;
}

}  // namespace platform
