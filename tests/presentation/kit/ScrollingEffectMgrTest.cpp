/*
 * Tests a background image that moves down at a steady speed and jumps back after a set distance.
 * The scroll is read from the image's local y position, while x and z must stay as they were.
 */
#include "presentation/kit/ScrollingEffectMgr.h"

#include "PresentationTestSupport.h"

using namespace platform;

namespace {

// The object at a path ("Splash/Error/Text") in any loaded scene, active or not.
platform::GameObject* Obj(platform::Engine& engine, const std::string& path) {
    // The first scene that holds the path wins, and null means that none does.
    for (auto* scene : engine.LoadedScenes())
        if (auto* o = scene->FindObject(path)) return o;
    return nullptr;
}

class ScrollingEffectMgrTest : public testsupport::PresentationFixture {};

}  // namespace

TEST_F(ScrollingEffectMgrTest, TheImageScrollsDownAtItsSpeedAndWrapsAtTheJumpOffset) {
    Load(R"({"objects": [{"name": "Background", "components": [{"type": "ScrollingEffectMgr", "image": "Background/Tile",
        "ScrollSpeed": 30, "jumpOffset": 20}], "children": [{"name": "Tile", "components": [{"type": "Image"}]}]}]})");
    GameObject* tile = Obj(engine, "Background/Tile");
    // Three different non-zero values show which parts are touched: starting resets y from 7 to 0
    // and keeps 3 and 5.
    tile->transform.localPosition = {3, 7, 5};
    engine.Find("Background")->GetComponent<presentation::ScrollingEffectMgr>()->StartAnimation();
    EXPECT_EQ(tile->transform.localPosition, (Vector3{3, 0, 5})) << "starts at no scroll";
    float lowest = 0;
    // Sixty steps make one second, so each moves the image by about 0.5 and it wraps once, after
    // about 40.
    for (int i = 0; i < 60; ++i) {
        Step();
        lowest = std::min(lowest, tile->transform.localPosition.y);
        EXPECT_FLOAT_EQ(tile->transform.localPosition.x, 3);
        EXPECT_FLOAT_EQ(tile->transform.localPosition.z, 5);
        EXPECT_LE(tile->transform.localPosition.y, 0);
        EXPECT_GT(tile->transform.localPosition.y, -20);
    }
    EXPECT_LT(lowest, -19) << "it reached the offset and wrapped";
    // One second at 30 per second is 30, wrapped by 20 to 10.
    EXPECT_NEAR(tile->transform.localPosition.y, -10, 0.6);
}
