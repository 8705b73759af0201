/*
 * Answers both clock readings from the operating system on each call and keeps nothing between
 * calls.
 */
#include "server/DeviceClock.h"

#include <time.h>

#include <chrono>

namespace server {

int64_t SystemDeviceClock::UtcUnixSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemDeviceClock::UtcOffsetSeconds() const {
    // The offset is the one in force at this moment, so it includes daylight saving time.
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return local.tm_gmtoff;
}

}  // namespace server
