#pragma once
// The game loop over a backend: each frame hands the device's events to the
// engine, steps it by one fixed frame, draws it and waits for the backend's
// frame cap (the pacer). It ends after the given number of frames, when the
// window closes, when the engine quits or when `stop` says so.
#include <functional>

namespace platform {

class Engine;
class FramePacer;
class PlatformBackend;

struct FrameLoop {
    static constexpr int kStepsPerSecond = 60;
    // `frames` below 0 runs until something else ends the loop. Returns the frames run.
    static long long Run(Engine& engine, PlatformBackend& backend, FramePacer& pacer, long long frames,
                         const std::function<bool()>& stop = {});
    // Frames in `seconds` of game time.
    static long long FramesIn(double seconds) { return static_cast<long long>(seconds * kStepsPerSecond + 0.5); }
};

}  // namespace platform
