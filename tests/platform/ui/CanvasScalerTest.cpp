/*
 * Checks that the scaler sets the canvas's scale factor by blending the width and height ratios as
 * powers.
 */
#include "platform/ui/CanvasScaler.h"

#include "TestSupport.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"

using namespace platform;

class CanvasScalerTest : public testsupport::EngineFixture {};

TEST_F(CanvasScalerTest, TheScaleFactorMatchesWidthOrHeightInLogSpace) {
    GameObject* o = engine.CreateScene("Main")->CreateRoot("Canvas");
    auto* canvas = o->AddComponent<Canvas>();
    auto* scaler = o->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1000, 2000};
    Screen::Current().SetSize(2000, 2000);
    struct Case {
        float match, factor;
    };
    // The screen is 2000 / 1000 = 2 times the reference width and 2000 / 2000 = 1 times its
    // height. Halfway gives 2^0.5 * 1^0.5 = 1.414, not the plain average 1.5.
    for (auto c : {Case{0, 2}, Case{1, 1}, Case{0.5f, 1.41421356f}}) {
        scaler->matchWidthOrHeight = c.match;
        Step();
        EXPECT_NEAR(canvas->scaleFactor, c.factor, 1e-5) << c.match;
    }
}
