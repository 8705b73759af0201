#pragma once
// Holds a frame loop to a number of frames per second: each frame waits until
// its slot on a fixed schedule has come. A frame that ran late is not made up
// by hurrying the next ones: once the loop is a whole frame behind, the
// schedule starts again from now.
#include <functional>

namespace platform {

class FramePacer {
public:
    using Clock = std::function<double()>;          // monotonic seconds
    using Sleep = std::function<void(double seconds)>;

    // The first frame starts now. With the steady clock and the thread's sleep.
    explicit FramePacer(int framesPerSecond);
    FramePacer(int framesPerSecond, Clock clock, Sleep sleep);

    // Call once a frame, after drawing it.
    void WaitForNextFrame();
    double frameInterval() const { return interval_; }

private:
    double interval_;
    Clock clock_;
    Sleep sleep_;
    double next_ = 0;  // when the current frame's slot ends
};

}  // namespace platform
