/*
 * Applies the frame rate and sleep settings to the shared application object, then completes at
 * once.
 */
#include "game/tasks/TaskSetupGraphics.h"

#include "platform/core/Application.h"

namespace quorvanta {

void TaskSetupGraphics::DoStart() {
    auto& application = platform::Application::Current();
    application.targetFrameRate = kTargetFrameRate;
    application.sleepTimeout = platform::SleepTimeout::NeverSleep;
    Complete();
}

}  // namespace quorvanta
