#pragma once
// The start-up task that sets the game's display: 60 frames per second, and
// a screen that never dims or sleeps while the game runs.
#include "kernel/tasks/Task.h"

namespace quorvanta {

class TaskSetupGraphics : public kernel::Task {
public:
    static constexpr int kTargetFrameRate = 60;

    void DoStart() override;
};

}  // namespace quorvanta
