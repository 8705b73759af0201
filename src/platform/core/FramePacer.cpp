/*
 * Paces frames against a running deadline, next_, with the clock and sleep passed in so that time
 * can be simulated.
 */
#include "platform/core/FramePacer.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace platform {

FramePacer::FramePacer(int framesPerSecond)
    : FramePacer(
          framesPerSecond,
          [] {
              using namespace std::chrono;
              return duration<double>(steady_clock::now().time_since_epoch()).count();
          },
          [](double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }) {}

FramePacer::FramePacer(int framesPerSecond, Clock clock, Sleep sleep)
    : interval_(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0), clock_(std::move(clock)), sleep_(std::move(sleep)) {
    // The initialisers run before this check, hence the guarded division above.
    if (framesPerSecond <= 0) throw std::invalid_argument("FramePacer needs a positive number of frames per second");
    next_ = clock_();
}

void FramePacer::WaitForNextFrame() {
    double now = clock_();
    // Counts from the previous deadline, so small oversleeps do not add up. With an interval of
    // 0.02, a deadline of 1.00 becomes 1.02: at 1.015 the wait is 0.005.
    next_ += interval_;
    if (now >= next_) {
        // A whole frame behind: start the schedule again rather than rush to catch up.
        next_ = now;
        return;
    }
    sleep_(next_ - now);
}

}  // namespace platform
