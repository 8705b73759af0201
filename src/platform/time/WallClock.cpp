/*
 * Reads the system clock in ticks and derives local time by adding the zone's offset to UTC.
 */
#include "platform/time/WallClock.h"

#include <chrono>
#include <ctime>

namespace platform {

int64_t IWallClock::UnixSeconds() const {
    const int64_t ticks = UtcNow().Ticks();
    return ticks / TimeSpan::TicksPerSecond;  // truncated toward zero
}

DateTime SystemWallClock::UtcNow() const {
    using namespace std::chrono;
    const auto since = system_clock::now().time_since_epoch();
    // The ratio is one tick, 1/10,000,000 of a second; finer clock digits are cut off.
    return DateTime::FromTicks(duration_cast<duration<int64_t, std::ratio<1, 10'000'000>>>(since).count());
}

DateTime SystemWallClock::LocalNow() const {
    const DateTime utc = UtcNow();
    const std::time_t seconds = static_cast<std::time_t>(utc.Ticks() / TimeSpan::TicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The offset is the one in force at that moment, daylight saving included. Adding it to utc
    // keeps the fraction that time_t drops.
    return utc + TimeSpan(local.tm_gmtoff * TimeSpan::TicksPerSecond);
}

template <>
IWallClock& Ambient<IWallClock>::DefaultInstance() {
    static SystemWallClock clock;
    return clock;
}

}  // namespace platform
