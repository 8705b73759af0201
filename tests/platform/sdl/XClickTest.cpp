// A synthetic click through the X server's test extension reaches the game
// window as the mouse's: a tap on the button under it, and a simple tap of
// the gesture recogniser at the same screen point.
#include "XClick.h"

#include <fstream>
#include <sstream>

#include "TestSupport.h"
#include "XvfbMouseTest.h"
#include "platform/core/PlatformComponents.h"
#include "platform/input/TouchGestures.h"
#include "platform/scene/Scene.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Button.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class XClickTest : public sdltest::XvfbMouseTest<testsupport::EngineFixture> {};

TEST_F(XClickTest, AClickOnTheWindowTapsWhatIsUnderIt) {
    platform::RegisterPlatformComponents(engine.registry());
    auto* scene = engine.LoadSceneFromText("Window", ReadFile(ORCHARD_WINDOW_SCENE), platform::LoadSceneMode::Single);
    platform::SdlBackend backend;
    ASSERT_TRUE(backend.Open(engine));
    int clicks = 0;
    scene->FindObject("Hud/ShopButton")->GetComponent<platform::Button>()->onClick.AddListener([&] { ++clicks; });
    std::vector<platform::Vector2> taps;
    platform::TouchGestures::Current().onSimpleTap.AddListener(
        [&](const platform::Gesture& g) { taps.push_back(g.position); });
    auto frame = [&] {
        backend.PumpEvents();
        Step();
        backend.Render();
    };
    for (int i = 0; i < 600 && !mouse().WindowShown(540, 960); ++i) frame();
    ASSERT_TRUE(mouse().ClickAt(540, 960, 270, 875));  // the shop button, 85 above the bottom edge
    for (int i = 0; i < 600 && taps.empty(); ++i) frame();
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taps[0], (platform::Vector2{270, 85}));
    backend.Close();
}

}  // namespace
