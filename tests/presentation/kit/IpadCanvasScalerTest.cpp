/*
 * Tests a component that decides whether a canvas is matched to the screen's width (0) or height
 * (1). It waits until a main camera exists, then writes the value to the canvas scaler and to a
 * static value kept per engine. The screen size must therefore be set before the step that
 * completes the set-up.
 */
#include "presentation/kit/IpadCanvasScaler.h"

#include "PresentationTestSupport.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Screen.h"

using namespace platform;
using presentation::IpadCanvasScaler;

class IpadCanvasScalerTest : public testsupport::PresentationFixture {
protected:
    Scene* LoadScreen() {
        return Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "CanvasScaler", "referenceResolution": [1080, 1920]},
            {"type": "IpadCanvasScaler", "canvasScaler": "Canvas"}]}]})");
    }
};

TEST_F(IpadCanvasScalerTest, WaitsForAMainCameraThenMatchesNarrowScreensToTheirWidth) {
    Screen::Current().SetSize(1080, 1920);
    Scene* scene = LoadScreen();
    auto* scaler = scene->FindObject("Canvas")->GetComponent<IpadCanvasScaler>();
    Step(3);
    EXPECT_FALSE(scaler->isSetup());
    scene->CreateRoot("Main Camera")->AddComponent<Camera>()->mainCamera = true;
    Step();
    EXPECT_TRUE(scaler->isSetup());
    EXPECT_FLOAT_EQ(IpadCanvasScaler::matchWidthOrHeight(), 0);
    EXPECT_FLOAT_EQ(scene->FindObject("Canvas")->GetComponent<CanvasScaler>()->matchWidthOrHeight, 0);
    {
        // While this engine lives, the static call answers for it with the starting value 1; when
        // it is destroyed at the end of the block, the first engine's 0 is back.
        Engine second;
        EXPECT_FLOAT_EQ(IpadCanvasScaler::matchWidthOrHeight(), 1) << "each engine starts matching the height";
    }
    EXPECT_FLOAT_EQ(IpadCanvasScaler::matchWidthOrHeight(), 0);
}

TEST_F(IpadCanvasScalerTest, TheMatchByScreen) {
    struct Case {
        float width, height, match;
    };
    // Width over height decides: 1080 / 1920 = 0.5625 and narrower give 0, while 768 / 1024 = 0.75
    // and wider give 1. No case lies between those two ratios.
    const Case cases[] = {{768, 1024, 1}, {1080, 1920, 0}, {1125, 2436, 0}, {1440, 2960, 0}, {1536, 2048, 1}, {2048, 1536, 1}};
    for (const auto& c : cases) {
        Screen::Current().SetSize(c.width, c.height);
        // Loading again gives every case a scaler that has not been set up yet.
        Scene* scene = LoadScreen();
        scene->CreateRoot("Main Camera")->AddComponent<Camera>()->mainCamera = true;
        Step();
        EXPECT_FLOAT_EQ(IpadCanvasScaler::matchWidthOrHeight(), c.match) << c.width << "x" << c.height;
        auto* canvasScaler = scene->FindObject("Canvas")->GetComponent<CanvasScaler>();
        EXPECT_FLOAT_EQ(canvasScaler->matchWidthOrHeight, c.match);
    }
}
