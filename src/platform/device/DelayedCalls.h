#pragma once
// Calls run on a later frame, after a delay in the engine's unscaled time:
// how the device services of this build answer asynchronously, as an SDK
// delivers its callbacks on the main thread some frames after the request.
//
//   DelayedCalls answers(engine);
//   answers.Post(2.0, [] { ... });   // runs in the Input phase of the first frame 2 s on
//
// A delay of 0 runs on the next frame. Calls posted while others run wait for
// a later frame; Clear drops those not run yet. The engine must outlive it.
#include <functional>
#include <vector>

namespace platform {

class Engine;

class DelayedCalls {
public:
    explicit DelayedCalls(Engine& engine);
    ~DelayedCalls();
    DelayedCalls(const DelayedCalls&) = delete;
    DelayedCalls& operator=(const DelayedCalls&) = delete;

    void Post(double delaySeconds, std::function<void()> call);
    void Clear() { pending_.clear(); }
    size_t pending() const { return pending_.size(); }

private:
    void RunDue();

    struct Pending {
        double due;
        long long postedFrame;
        std::function<void()> call;
    };
    Engine& engine_;
    int callback_;
    std::vector<Pending> pending_;
};

}  // namespace platform
