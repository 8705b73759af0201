/*
 * Advances the game by a fixed 1/60 s per pass, however long the frame really took, so game time
 * follows the frames run and not the clock.
 */
#include "platform/core/FrameLoop.h"

#include "platform/core/Engine.h"
#include "platform/core/FramePacer.h"
#include "platform/core/PlatformBackend.h"

namespace platform {

long long FrameLoop::Run(Engine& engine, PlatformBackend& backend, FramePacer& pacer, long long frames,
                         const std::function<bool()>& stop) {
    const float dt = 1.0f / kStepsPerSecond;
    long long run = 0;
    while ((frames < 0 || run < frames) && !engine.quitRequested() && !(stop && stop())) {
        // Leaving before the step keeps this pass out of the returned count.
        if (!backend.PumpEvents()) break;
        engine.Step(dt);
        backend.Render();
        ++run;
        pacer.WaitForNextFrame();
    }
    return run;
}

}  // namespace platform
