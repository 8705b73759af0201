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

// Key frames call their method each time layer 0 passes their time within a
// cycle (here 0.25 of a 1 s cycle, from a state entered at -0.5: a wait), not
// in the frame a state is entered, and a method no component has is logged.
TEST_F(AnimatorTest, KeyFramesCallTheirMethodOncePerCycleWhenLayerZeroPassesThem) {
    RegisterPlatformComponents(engine.registry());
    int calls = 0;
    engine.registry().RegisterMethod("Ping", [&calls](Component& c, const std::string*) {
        if (!dynamic_cast<Animator*>(&c)) return false;
        ++calls;
        return true;
    });
    Scene* scene = engine.LoadSceneFromText(
        "Main", R"({"objects": [{"name": "Robot", "components": [{"type": "Animator", "layers": ["Ride"], "stateLength": 1,
                    "keyFrames": [{"time": 0.25, "method": "Ping"}, {"time": 0.5, "method": "Missing"}, {"method": "NoTime"}]}]}]})",
        LoadSceneMode::Single);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Animator key frame without a time and a method"));
    auto* animator = scene->FindObject("Robot")->GetComponent<Animator>();
    ASSERT_EQ(animator->keyFrames.size(), 2u);
    animator->keyFrames.pop_back();  // "Missing" is looked at below

    animator->Play("Ride", 0, -0.5f);
    Step(30);  // to 0.0: the wait
    EXPECT_EQ(calls, 0);
    Step(30);  // to 0.5
    EXPECT_EQ(calls, 1);
    Step(60);  // the next cycle's key time
    EXPECT_EQ(calls, 2);
    animator->Play("Ride", 0, 0.25f);  // entered right at the key time
    Step(30);
    EXPECT_EQ(calls, 2);
    Step(45);
    EXPECT_EQ(calls, 3);

    animator->keyFrames = {{0.5f, "Missing"}};
    Step(60);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no component on 'Robot' has a method 'Missing'"));
}
