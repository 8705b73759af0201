/*
 * Answers the current Unix second from a fixed value or the system clock.
 */
#include "ServerClock.h"

#include <chrono>

namespace localserver {

int64_t ServerClock::Now() const {
    if (fixed_) return time_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void ServerClock::Fix(std::optional<int64_t> unixSeconds) {
    if (!unixSeconds) {
        fixed_ = false;
        return;
    }
    // Written before the flag, so a reader that sees the switch sees this time.
    time_ = *unixSeconds;
    fixed_ = true;
}

}  // namespace localserver
