#pragma once
// The server's "now" in whole Unix seconds: the system clock, or a time a
// test fixed through the control endpoint (POST /control/clock), so that
// what a player earns while away can be tested over a known absence. Read
// from the request threads, set from the control route.
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace localserver {

class ServerClock {
public:
    int64_t Now() const;
    // Fixes "now" at that time; none goes back to the system clock.
    void Fix(std::optional<int64_t> unixSeconds);
    // Now as a function for the calls that take their clock (the clock must outlive them).
    std::function<int64_t()> Function() const {
        return [this] { return Now(); };
    }

private:
    std::atomic<bool> fixed_ = false;
    std::atomic<int64_t> time_ = 0;
};

}  // namespace localserver
