#include "platform/ui/MouseInput.h"

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"

using namespace platform;

namespace {

class MouseInputTest : public uitest::UiFixture {
protected:
    // A frame as the window runs it: events, then the mouse's tick, then the engine.
    const std::vector<PointerSample>& Frame() {
        mouse.Tick();
        Step();
        return PointerInput::Current().frameSamples();
    }
    MouseInput mouse{PointerInput::Current(), Screen::Current()};  // the screen is 1000 x 2000
};

}  // namespace

TEST_F(MouseInputTest, TheLeftButtonIsFingerZeroWithTheWindowsYTurnedUp) {
    mouse.Motion({5, 5});  // hovering touches nothing
    mouse.ButtonDown({100, 300});
    mouse.Motion({120, 310});
    mouse.Motion({140, 320});
    auto samples = Frame();
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_EQ(samples[0].action, PointerAction::Down);
    EXPECT_EQ(samples[0].position, (Vector2{100, 1700}));
    EXPECT_EQ(samples[2].action, PointerAction::Move);
    EXPECT_EQ(samples[2].position, (Vector2{140, 1680}));
    EXPECT_TRUE(PointerInput::Current().IsPointerDown(0));

    EXPECT_TRUE(Frame().empty());  // held still: nothing new, still down (a hold)
    EXPECT_TRUE(PointerInput::Current().IsPointerDown(0));

    mouse.ButtonUp({140, 320});
    mouse.ButtonUp({140, 320});  // a second release without a press is dropped
    samples = Frame();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_EQ(samples[0].action, PointerAction::Up);
    EXPECT_FALSE(PointerInput::Current().IsPointerDown(0));
}

TEST_F(MouseInputTest, AClickTapsTheButtonUnderIt) {
    Load(R"({"objects": [{"name": "Ok", "components": [
      {"type": "RectTransform", "anchoredPosition": [0, 0], "sizeDelta": [200, 100]},
      {"type": "Image"}, {"type": "Button"}]}]})");
    auto* button = engine.Find("Ok")->GetComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    mouse.ButtonDown({500, 1000});  // the screen's centre, where the button sits
    mouse.ButtonUp({500, 1000});
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseInputTest, TheWheelPinchesTwoFingersAboutTheCursorOverFrames) {
    mouse.Wheel({500, 1200}, 2);  // away from the player: spread
    auto samples = Frame();
    ASSERT_EQ(samples.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(samples[i].action, PointerAction::Down);
        EXPECT_EQ(samples[i].pointerId, MouseInput::kPinchFingers[i]);
    }
    EXPECT_EQ(samples[0].position, (Vector2{400, 800}));
    EXPECT_EQ(samples[1].position, (Vector2{600, 800}));

    samples = Frame();  // the notches move the fingers apart
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].action, PointerAction::Move);
    EXPECT_EQ(samples[1].position.x - samples[0].position.x, MouseInput::kPinchStartGap + 2 * MouseInput::kPinchStepPerNotch);

    mouse.Wheel({0, 0}, -20);  // towards: they close in, no nearer than the smallest gap, about the same centre
    samples = Frame();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[1].position.x - samples[0].position.x, MouseInput::kPinchMinGap);
    EXPECT_EQ((samples[0].position.x + samples[1].position.x) / 2, 500);

    samples = Frame();  // a frame without turning lifts both
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].action, PointerAction::Up);
    EXPECT_EQ(samples[1].action, PointerAction::Up);
    EXPECT_FALSE(mouse.pinching());
    EXPECT_TRUE(Frame().empty());
}

TEST_F(MouseInputTest, TheBackKeyReachesThePointerInput) {
    int backs = 0;
    PointerInput::Current().onBackKey.AddListener([&] { ++backs; });
    mouse.BackKey();
    Frame();
    EXPECT_EQ(backs, 1);
}
