/*
 * Tests a button component that reports each click to a sound player, then calls at most one
 * success callback, and shows a pressed look through a tween. The fixture binds a recording sound
 * player and loads a single button. Clicks go through the plain UI button, while pointer events
 * are passed straight to the component.
 */
#include "presentation/kit/BasicButton.h"

#include "PresentationTestSupport.h"
#include "platform/ui/UiTweens.h"

using namespace platform;
using presentation::BasicButton;

namespace {

struct RecordingSounds : presentation::IButtonSoundPlayer {
    std::vector<std::string> clicks;
    // Both arguments are folded into one string, so "ui_buy" is a normal click and "back:" a back
    // button without a sound name of its own.
    void PlayButtonClick(bool isBackButton, const std::string& forcedName) override {
        clicks.push_back((isBackButton ? "back:" : "") + forcedName);
    }
};

class BasicButtonTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        // Bound before the load, so the recorder is in the container when the scene's components
        // are created.
        container->BindInstance<presentation::IButtonSoundPlayer>(sounds);
        scene = Load(R"({"objects": [{"name": "Buy", "components": [{"type": "Button"},
            {"type": "BasicButton", "clickSound": "ui_buy"}]}]})");
        GameObject* o = scene->FindObject("Buy");
        button = o->GetComponent<BasicButton>();
        uiButton = o->GetComponent<Button>();
    }
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    Scene* scene = nullptr;
    BasicButton* button = nullptr;
    Button* uiButton = nullptr;
    PointerEventData pointer;
};

}  // namespace

TEST_F(BasicButtonTest, EveryClickPlaysItsSoundBeforeTheSuccessCallback) {
    Step();
    uiButton->Click();
    EXPECT_EQ(sounds->clicks, (std::vector<std::string>{"ui_buy"}));
    std::vector<std::string> order;
    button->SetSuccessCallback([&] { order.push_back("first"); });
    // The second callback replaces the first. It records how many sounds were heard so far: one
    // from the click above and one from the coming click, so "2" proves that the sound is played
    // before the callback.
    button->SetSuccessCallback([&] {
        order.push_back("callback after " + std::to_string(sounds->clicks.size()) + " clicks");
    });
    uiButton->Click();
    EXPECT_EQ(order, (std::vector<std::string>{"callback after 2 clicks"})) << "one callback, after one click sound";
    EXPECT_EQ(sounds->clicks.size(), 2u);
    // This takes away the success callback but not the click sound, so the sound count still rises
    // to 3.
    button->RemoveCallbacks();
    uiButton->Click();
    EXPECT_EQ(order.size(), 1u);
    EXPECT_EQ(sounds->clicks.size(), 3u);
}

TEST_F(BasicButtonTest, ACallbackSetBeforeStartKeepsASingleClickSound) {
    button->isBackButton = true;
    button->clickSound.clear();
    int calls = 0;
    button->SetSuccessCallback([&] { ++calls; });
    Step();
    uiButton->Click();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sounds->clicks, (std::vector<std::string>{"back:"})) << "the sound layer decides what a back button plays";
}

TEST_F(BasicButtonTest, ThePressedLookFollowsThePointerInAndOut) {
    GameObject* o = button->gameObject();
    // Without auto-kill the finished tween survives and can be played backwards later; the pause
    // keeps it from running before the button is pressed. Its 0.1 s are 6 steps, so 8 are enough
    // for either direction.
    Tween pressed = UiTweens::ScaleTo(o, {0.5f, 0.5f, 0.5f}, 0.1f).SetAutoKill(false);
    pressed.Pause();
    button->SetPressedTween(pressed);
    button->OnPointerDown(pointer);
    Step(8);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 0.5f);
    // Leaving the button while it is held drops the look but not the press itself, which is why
    // coming back in shows it as pressed again.
    button->OnPointerExit(pointer);
    EXPECT_FALSE(button->shownAsPressed());
    Step(8);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1) << "without a released tween the pressed one plays backwards";
    button->OnPointerEnter(pointer);
    EXPECT_TRUE(button->shownAsPressed()) << "back in while pressed";
    Step(8);
    button->OnPointerExit(pointer);
    button->OnPointerUp(pointer);
    EXPECT_FALSE(button->isPressed());
    Step(8);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1);
    button->OnPointerEnter(pointer);
    EXPECT_FALSE(button->shownAsPressed()) << "a pointer passing over an unpressed button changes nothing";
}
