/*
 * Tests a radio button that hands itself to a group callback when clicked and shows its selected
 * state through tweens. The fixture loads one button with index 2 and runs a frame before each
 * test.
 */
#include "presentation/kit/RadioButton.h"

#include "PresentationTestSupport.h"
#include "platform/ui/UiTweens.h"

using namespace platform;
using presentation::RadioButton;

namespace {

class RadioButtonTest : public testsupport::PresentationFixture {
protected:
    void SetUp() override {
        Load(R"({"objects": [{"name": "Tab", "components": [{"type": "Button"}, {"type": "RadioButton", "index": 2}]}]})");
        radio = engine.Find("Tab")->GetComponent<RadioButton>();
        uiButton = engine.Find("Tab")->GetComponent<Button>();
        Step();
    }
    RadioButton* radio = nullptr;
    Button* uiButton = nullptr;
};

}  // namespace

TEST_F(RadioButtonTest, AClickTellsTheGroupWhichButtonItWasUntilTheButtonIsDisabled) {
    std::vector<int> clicked;
    // The index is read from the button at the time of the click, so the list gets 2 from the
    // scene and then 5 after SetIndex.
    radio->SetRadioButtonCallback([&](RadioButton* b) { clicked.push_back(b->index); });
    uiButton->Click();
    radio->SetIndex(5);
    uiButton->Click();
    EXPECT_EQ(clicked, (std::vector<int>{2, 5}));
    // Disabling drops the callback and enabling does not bring it back, so the last click adds
    // nothing; a group has to set it again.
    radio->gameObject()->SetActive(false);
    EXPECT_FALSE(radio->hasRadioButtonCallback());
    radio->gameObject()->SetActive(true);
    uiButton->Click();
    EXPECT_EQ(clicked.size(), 2u);
}

TEST_F(RadioButtonTest, SelectPlaysTheSelectedTweenAndDeselectRunsItBackWithoutItsOwn) {
    GameObject* o = radio->gameObject();
    Tween selected = UiTweens::ScaleTo(o, {2, 2, 2}, 0.1f).SetAutoKill(false);
    selected.Pause();
    radio->SetSelectedTween(selected);
    radio->Select();
    Step(10);
    EXPECT_TRUE(radio->isSelected);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 2);
    radio->Deselect();
    Step(10);
    EXPECT_FALSE(radio->isSelected);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 1) << "the selected tween ran backwards";

    Tween deselected = UiTweens::ScaleTo(o, {0.5f, 0.5f, 0.5f}, 0.1f).SetAutoKill(false);
    deselected.Pause();
    radio->SetDeselectedTween(deselected);
    // The button is already deselected, yet the call still plays the new tween, from scale 1 to
    // 0.5.
    radio->Deselect();
    Step(10);
    EXPECT_FLOAT_EQ(o->transform.localScale.x, 0.5f);
}
