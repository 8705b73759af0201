/*
 * Starts the graphics task once on a fresh scene object and reads the result back from the
 * application object shared through Current().
 */
#include "game/tasks/TaskSetupGraphics.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Application.h"

using TaskSetupGraphicsTest = testsupport::EngineFixture;

TEST_F(TaskSetupGraphicsTest, TheGameRunsAtSixtyFramesAndTheScreenNeverSleeps) {
    auto& application = platform::Application::Current();
    // Pins the starting value, so the 60 read further down must come from DoStart.
    EXPECT_EQ(application.targetFrameRate, platform::Application::kPlatformDefaultFrameRate);
    auto* task = engine.CreateScene("Init")->CreateRoot("Graphics")->AddComponent<quorvanta::TaskSetupGraphics>();
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_EQ(application.targetFrameRate, 60);
    EXPECT_EQ(application.sleepTimeout, platform::SleepTimeout::NeverSleep);
}
