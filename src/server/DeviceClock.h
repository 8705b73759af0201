#pragma once
// The device's own clock as the server clock reads it: UTC Unix seconds and the
// local time zone's offset from UTC. The system one reads the operating system;
// tests use the fixed one and move it by hand.
#include <cstdint>

namespace server {

class IDeviceClock {
public:
    virtual ~IDeviceClock() = default;
    // Whole seconds since 1970-01-01 00:00:00 UTC.
    virtual int64_t UtcUnixSeconds() const = 0;
    // Local time minus UTC, in seconds (+5:30 is 19800).
    virtual int64_t UtcOffsetSeconds() const = 0;
};

class SystemDeviceClock : public IDeviceClock {
public:
    int64_t UtcUnixSeconds() const override;
    int64_t UtcOffsetSeconds() const override;
};

class FixedDeviceClock : public IDeviceClock {
public:
    explicit FixedDeviceClock(int64_t utcUnixSeconds = 0, int64_t utcOffsetSeconds = 0)
        : now_(utcUnixSeconds), offset_(utcOffsetSeconds) {}
    int64_t UtcUnixSeconds() const override { return now_; }
    int64_t UtcOffsetSeconds() const override { return offset_; }
    void Set(int64_t utcUnixSeconds) { now_ = utcUnixSeconds; }
    void Advance(int64_t seconds) { now_ += seconds; }
    void SetOffset(int64_t seconds) { offset_ = seconds; }

private:
    int64_t now_;
    int64_t offset_;
};

}  // namespace server
