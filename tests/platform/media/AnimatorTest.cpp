#include "platform/media/Animator.h"

#include "TestSupport.h"
#include "platform/core/PlatformComponents.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

using namespace platform;

class AnimatorTest : public testsupport::EngineFixture {};

TEST_F(AnimatorTest, LayersStartInTheirDefaultStateAndPlayEntersAStateAtANormalisedTime) {
    RegisterPlatformComponents(engine.registry());
    Scene* scene = engine.LoadSceneFromText(
        "Main", R"({"objects": [{"name": "Robot", "components": [{"type": "Animator", "layers": ["Idle", "Blink"], "stateLength": 2}]}]})",
        LoadSceneMode::Single);
    auto* animator = scene->FindObject("Robot")->GetComponent<Animator>();
    ASSERT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetCurrentStateName(1), "Blink");
    EXPECT_EQ(animator->GetCurrentStateName(5), "");
    Step(60);
    EXPECT_NEAR(animator->GetNormalizedTime(0), 0.5f, 1e-4);
    animator->Play("Walk", -1, 0.25f);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Walk");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Walk");
    EXPECT_NEAR(animator->GetNormalizedTime(1), 0.25f, 1e-6);
    animator->Play("Run", 1);
    EXPECT_EQ(animator->GetCurrentStateName(0), "Walk");
    EXPECT_EQ(animator->GetCurrentStateName(1), "Run");
    EXPECT_EQ(animator->playCount(), 2);
}

TEST_F(AnimatorTest, SpeedChangesKeepThePlayedTimeAdvanceMovesOnAndTriggersAreKept) {
    RegisterPlatformComponents(engine.registry());
    Scene* scene = engine.LoadSceneFromText(
        "Main", R"({"objects": [{"name": "Robot", "components": [{"type": "Animator", "layers": ["Idle"], "stateLength": 2}]}]})",
        LoadSceneMode::Single);
    auto* animator = scene->FindObject("Robot")->GetComponent<Animator>();
    Step(60);  // 1 s at speed 1: half a cycle
    animator->SetSpeed(2);
    EXPECT_NEAR(animator->GetNormalizedTime(0), 0.5f, 1e-4);
    Step(30);  // 0.5 s at speed 2: another half
    EXPECT_NEAR(animator->GetNormalizedTime(0), 1.0f, 1e-4);
    animator->Advance(1);  // 1 s at speed 2
    EXPECT_NEAR(animator->GetNormalizedTime(0), 2.0f, 1e-4);
    animator->SetTrigger("Work1");
    animator->SetTrigger("Tap");
    EXPECT_EQ(animator->lastTrigger(), "Tap");
    EXPECT_EQ(animator->triggerCount(), 2);
}
