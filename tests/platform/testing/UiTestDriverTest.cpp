/*
 * Plays a screen loaded from a scene file through the UI test driver and reads back what a player
 * would see. SetUp registers the component and its click methods, loads the scene, shows the
 * element and gives its animation time to run. Taps then reach the click methods, which change the
 * count and call Refresh to bring label, bar and button in line with it. Failed driver calls leave
 * a message in lastError, which the tests compare word for word.
 */
#include "platform/testing/UiTestDriver.h"

#include "../ui/UiFixture.h"
#include "platform/scene/SceneFields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiElement.h"

using namespace platform;

namespace {

// A small screen written as a scene file plus this class: "+1" counts up to a
// goal, the bar follows the count, and at the goal the reset button lights up.
class CounterScreen : public Component, public IUiAnimationListener {
public:
    // Deserialize fills these three from the scene file. Refresh uses them without a null check,
    // so the scene has to set them all, and the reset button's object needs an Image.
    Ref<Label> countLabel;
    Ref<Slider> progress;
    Ref<Button> resetButton;
    int goal = 1;

    void Deserialize(SceneFields& f) override {
        f.Ref("countLabel", countLabel);
        f.Ref("progress", progress);
        f.Ref("resetButton", resetButton);
        goal = f.Int("goal", goal);
    }
    // Brings the screen in line with the count as it opens; before that, the parts look as the
    // scene file left them.
    void OnInAnimationStart() override { Refresh(); }
    void OnAddClick() {
        // Stops at the goal: with a goal of 3, a fourth click leaves the count at 3.
        if (count_ < goal) ++count_;
        Refresh();
    }
    void OnResetClick() {
        count_ = 0;
        Refresh();
    }

private:
    // Works from count_ and goal alone, so it can be called at any time after loading. Both looks
    // are written in full on each call, which is how a reset turns the orange button grey again.
    void Refresh() {
        countLabel->SetText(std::to_string(count_));
        progress->SetValue(static_cast<float>(count_));
        bool done = count_ >= goal;
        resetButton->interactable = done;
        auto* image = resetButton->gameObject()->GetComponent<Image>();
        image->SetSprite(done ? "button_orange" : "button_grey");
        image->SetMaterial(done ? "" : "UIGreyscale");
        countLabel->SetColor(done ? Color{1, 0.8f, 0, 1} : Color{1, 1, 1, 1});
    }
    int count_ = 0;
};

class UiTestDriverTest : public uitest::UiFixture {
protected:
    // Takes scenes from the tests' own content folder, found relative to the content root.
    UiTestDriverTest() : UiFixture(testsupport::ContentRoot() + "/../tests/platform/content") {}
    void SetUp() override {
        // Registered before LoadScene, because the scene file refers to the component and its
        // click methods by these names.
        engine.registry().Register<CounterScreen>("CounterScreen");
        engine.registry().RegisterMethod("OnAddClick", &CounterScreen::OnAddClick);
        engine.registry().RegisterMethod("OnResetClick", &CounterScreen::OnResetClick);
        ASSERT_NE(engine.LoadScene("CounterScreen", LoadSceneMode::Single), nullptr);
        UiManager::GetElements("CounterScreen").at(0)->Show(true);
        driver.RunSeconds(0.25);
    }
};

}  // namespace

TEST_F(UiTestDriverTest, PlaysAScreenFromItsSceneFile) {
    EXPECT_EQ(driver.VisibleElements(), (std::vector<std::string>{"CounterScreen"}));
    // The text comes back with its colour markup, not as the bare word.
    EXPECT_EQ(driver.Text("CounterScreen/Panel/Title"), "<color=#53616FFF>Counter</color>");
    EXPECT_EQ(driver.Text("CounterScreen/Panel/Count"), "0");
    EXPECT_FALSE(driver.IsInteractable("CounterScreen/Panel/ResetButton"));
    EXPECT_EQ(driver.Material("CounterScreen/Panel/ResetButton"), "UIGreyscale");

    // One tap more than the goal of 3. The fourth still succeeds, as the add button stays usable,
    // but the count does not move.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(driver.Tap("CounterScreen/Panel/AddButton")) << driver.lastError();
    EXPECT_EQ(driver.Text("CounterScreen/Panel/Count"), "3");
    EXPECT_FLOAT_EQ(driver.SliderValue("CounterScreen/Panel/Progress"), 3);
    EXPECT_EQ(driver.Sprite("CounterScreen/Panel/ResetButton"), "button_orange");
    EXPECT_EQ(driver.Material("CounterScreen/Panel/ResetButton"), "");
    EXPECT_EQ(driver.ColorOf("CounterScreen/Panel/Count"), (Color{1, 0.8f, 0, 1}));

    EXPECT_TRUE(driver.Tap("CounterScreen/Panel/ResetButton"));
    EXPECT_EQ(driver.Text("CounterScreen/Panel/Count"), "0");

    EXPECT_TRUE(driver.Tap("CounterScreen/Panel/CloseButton"));
    auto* element = UiManager::GetElements("CounterScreen").at(0);
    EXPECT_FALSE(driver.IsVisible("CounterScreen/Panel")) << "hidden from the start of its hide animation";
    // The close tap only starts the hiding. The animation is still running here and has ended 0.25
    // s later, when the element is no longer listed as visible.
    EXPECT_TRUE(element->isAnimating());
    driver.RunSeconds(0.25);
    EXPECT_FALSE(element->isAnimating());
    EXPECT_TRUE(driver.VisibleElements().empty());
    EXPECT_TRUE(driver.lastError().empty()) << driver.lastError();
}

TEST_F(UiTestDriverTest, PressAndReleaseAreSeparateFrames) {
    auto* add = driver.Find("CounterScreen/Panel/AddButton")->GetComponent<Button>();
    EXPECT_TRUE(driver.Press("CounterScreen/Panel/AddButton"));
    EXPECT_TRUE(add->isPressed());
    EXPECT_TRUE(driver.Release("CounterScreen/Panel/AddButton"));
    EXPECT_FALSE(add->isPressed());
    EXPECT_EQ(driver.Text("CounterScreen/Panel/Count"), "1");
    // A click needs press and release on the same button. Here the pointer moves to the title in
    // between, so the count stays at 1.
    driver.Press("CounterScreen/Panel/AddButton");
    driver.MoveTo("CounterScreen/Panel/Title");
    driver.Release("CounterScreen/Panel/Title");
    EXPECT_EQ(driver.Text("CounterScreen/Panel/Count"), "1") << "released off the button";
}

TEST_F(UiTestDriverTest, ReportsCoveredMissingAndInactiveElements) {
    // With this object on top, Tap refuses instead of clicking through, and the error names what
    // it found there.
    driver.Find("Canvas/Blocker")->SetActive(true);
    EXPECT_FALSE(driver.Tap("CounterScreen/Panel/AddButton"));
    EXPECT_EQ(driver.lastError(), "'CounterScreen/Panel/AddButton' is not the topmost thing at its centre ('Blocker' is)");
    EXPECT_EQ(driver.Text("CounterScreen/Panel/Count"), "0");
    EXPECT_FLOAT_EQ(driver.Alpha("CounterScreen/Panel"), 1.0f);
    // The group's alpha carries down the tree: 0.5 on the root is read two levels below, on the
    // count label.
    driver.Find("CounterScreen")->GetComponent<CanvasGroup>()->alpha = 0.5f;
    EXPECT_FLOAT_EQ(driver.Alpha("CounterScreen/Panel/Count"), 0.5f);

    struct Case {
        const char* path;
        const char* error;
    } cases[] = {
        {"CounterScreen/Panel/Nope", "no object at 'CounterScreen/Panel/Nope'"},
        {"CounterScreen/Panel/Count", "'CounterScreen/Panel/Count' has no slider"},
    };
    for (const auto& c : cases) {
        // Without this, a message left by the step before could pass for this case's own.
        driver.ClearError();
        driver.SliderValue(c.path);
        EXPECT_EQ(driver.lastError(), c.error);
    }
    driver.ClearError();
    // Only the root is switched off; the button below it counts as inactive too.
    UiManager::GetElements("CounterScreen").at(0)->gameObject()->SetActive(false);
    EXPECT_FALSE(driver.Tap("CounterScreen/Panel/AddButton"));
    EXPECT_EQ(driver.lastError(), "'CounterScreen/Panel/AddButton' is not active");
}
