#pragma once
// The device's wall clock: the current UTC date-time and the local date-time of
// the device's time zone. Everything that reads the time of day goes through
// WallClock::Get(), so tests can pin it with a FixedWallClock.
#include <cstdint>

#include "platform/core/Ambient.h"
#include "platform/time/DateTime.h"

namespace platform {

class IWallClock {
public:
    virtual ~IWallClock() = default;
    virtual DateTime UtcNow() const = 0;
    virtual DateTime LocalNow() const = 0;
    // Whole seconds since 1970-01-01 00:00:00 UTC, truncated.
    int64_t UnixSeconds() const;
};

// The operating system's clock and time zone.
class SystemWallClock : public IWallClock {
public:
    DateTime UtcNow() const override;
    DateTime LocalNow() const override;
};

// A clock that moves only when told; local time is UTC plus a fixed offset.
class FixedWallClock : public IWallClock {
public:
    explicit FixedWallClock(DateTime utc = DateTime::FromTicks(0), TimeSpan localOffset = {})
        : utc_(utc), offset_(localOffset) {}
    DateTime UtcNow() const override { return utc_; }
    DateTime LocalNow() const override { return utc_ + offset_; }
    void SetUtc(DateTime utc) { utc_ = utc; }
    void SetLocalOffset(TimeSpan offset) { offset_ = offset; }
    void Advance(TimeSpan span) { utc_ = utc_ + span; }
    void AdvanceSeconds(double seconds) { utc_ = utc_.AddSeconds(seconds); }

private:
    DateTime utc_;
    TimeSpan offset_;
};

using WallClock = Ambient<IWallClock>;
template <>
IWallClock& Ambient<IWallClock>::DefaultInstance();

}  // namespace platform
