/*
 * Checks that the fan turns by a fixed angle per frame, not per second.
 */
#include "presentation/widgets/RotationAnimation.h"

#include "PresentationTestSupport.h"

using namespace platform;

class RotationAnimationTest : public testsupport::PresentationFixture {};

TEST_F(RotationAnimationTest, FiftyDegreesAFrameWhateverTheFrameTime) {
    Scene* scene = Load(R"({"objects": [{"name": "Fan", "components": [{"type": "RotationAnimation"}]}]})");
    GameObject* fan = scene->FindObject("Fan");
    Step();
    engine.Step(0.5f);
    // Two frames give 2 * 50 = 100, although the second lasted half a second.
    EXPECT_FLOAT_EQ(fan->transform.localEulerAngles.y, 100);
    Step(6);
    // Eight frames give 8 * 50 = 400, and 400 - 360 = 40.
    EXPECT_FLOAT_EQ(fan->transform.localEulerAngles.y, 40) << "400 degrees, wrapped";
}
