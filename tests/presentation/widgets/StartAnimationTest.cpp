/*
 * Checks that the component restarts its animator once at start, at a position drawn from the
 * random source, which is scripted here to make the result exact.
 */
#include "presentation/widgets/StartAnimation.h"

#include "PresentationTestSupport.h"
#include "platform/core/RandomSource.h"
#include "platform/media/Animator.h"

using namespace platform;

class StartAnimationTest : public testsupport::PresentationFixture {};

TEST_F(StartAnimationTest, RestartsTheCurrentStateOnEveryLayerAtARandomTime) {
    ScriptedRandomSource random;
    random.QueueValue(0.75);
    RandomSource::Scope useRandom(random);
    // "Still" has the component but no Animator, so the same step also covers an object with
    // nothing to restart.
    Scene* scene = Load(R"({"objects": [
        {"name": "Robot", "components": [{"type": "Animator", "layers": ["Drive", "Lights"]}, {"type": "StartAnimation"}]},
        {"name": "Still", "components": [{"type": "StartAnimation"}]}]})");
    Step();
    auto* animator = scene->FindObject("Robot")->GetComponent<Animator>();
    EXPECT_EQ(animator->playCount(), 1);
    EXPECT_EQ(animator->GetCurrentStateName(1), "Drive") << "layer 0's state on all layers";
    EXPECT_NEAR(animator->GetNormalizedTime(0), 0.75f, 1e-4) << "entered at the random time in this frame";
}
