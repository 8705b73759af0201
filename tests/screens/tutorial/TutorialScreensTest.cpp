// The shipped tutorial screens (menu scene "Tutorial"): the character dialog
// on either side, the goal bar and the bouncing arrow.
#include <gtest/gtest.h>

#include "ScreensFixture.h"
#include "screens/tutorial/TutorialScreens.h"

namespace {

using namespace screenstest;
using Dialog = quorvanta::TutorialDialogMenu;

// The game is bound before the menu scene is loaded, and each test then looks up its own menu in
// that scene and drives it directly.
class TutorialScreensTest : public ScreensFixture {
protected:
    void SetUp() override {
        BindGame();
        LoadMenus("Tutorial");
    }
};

}  // namespace

TEST_F(TutorialScreensTest, TheDialogSpeaksOnOneSideOnlyWithThatCharactersFace) {
    auto* dialog = Menu<Dialog>("TutorialDialogMenu");
    ASSERT_NE(dialog, nullptr);
    // The side comes first, because text and face are written to whichever side is current when
    // they are set.
    dialog->SetSide(Dialog::side::RIGHT);
    dialog->SetText("Build it here.");
    dialog->SetImage(Dialog::eType::ENGINEER);
    dialog->Show();
    driver.RunSeconds(0.3);
    EXPECT_TRUE(driver.IsVisible("TutorialDialogMenu/Box/RightText"));
    EXPECT_TRUE(driver.IsVisible("TutorialDialogMenu/RightFace"));
    // The unused side must be hidden as a whole, both text and face, or two speakers would show at
    // once.
    EXPECT_FALSE(driver.IsVisible("TutorialDialogMenu/Box/LeftText"));
    EXPECT_FALSE(driver.IsVisible("TutorialDialogMenu/LeftFace"));
    EXPECT_EQ(driver.Text("TutorialDialogMenu/Box/RightText"), "Build it here.");
    EXPECT_EQ(driver.Sprite("TutorialDialogMenu/RightFace"), "icon_engineer_face");

    // The side stays between uses; text and face go to it.
    dialog->Hide();
    driver.RunSeconds(0.3);
    // The face is changed while the dialog is hidden, and the new sprite is there without another
    // Show.
    dialog->SetImage(Dialog::eType::SCIENTIST);
    EXPECT_EQ(dialog->currentSide(), Dialog::side::RIGHT);
    EXPECT_EQ(driver.Sprite("TutorialDialogMenu/RightFace"), "icon_scientific_face");
    dialog->SetSide(Dialog::side::LEFT);
    // Face and text are set in the opposite order from the first use; only the side has to come
    // before them.
    dialog->SetImage(Dialog::eType::MAYOR);
    dialog->SetText("Hello!");
    dialog->Show();
    driver.RunSeconds(0.3);
    // The sprite name does not follow from the type name: MAYOR uses the fox face.
    EXPECT_EQ(driver.Sprite("TutorialDialogMenu/LeftFace"), "icon_fox_face");
    EXPECT_EQ(driver.Text("TutorialDialogMenu/Box/LeftText"), "Hello!");
    EXPECT_FALSE(driver.IsVisible("TutorialDialogMenu/Box/RightText"));
}

TEST_F(TutorialScreensTest, TheGoalShowsItsTitleOverItsBar) {
    auto* goal = Menu<quorvanta::TutorialGoalMenu>("TutorialGoalMenu");
    ASSERT_NE(goal, nullptr);
    goal->SetTitle("Plant 10 plants");
    // Title and fill are set before Show and must still be there once the menu is visible.
    goal->SetFillAmount(0.4f);
    goal->Show();
    driver.RunSeconds(0.3);
    EXPECT_EQ(driver.Text("TutorialGoalMenu/Panel/Title"), "Plant 10 plants");
    EXPECT_FLOAT_EQ(driver.SliderValue("TutorialGoalMenu/Panel/Bar"), 0.4f);
    // A fill above 1 is held at 1 and reaches the bar at once, with no frame run in between.
    goal->SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(driver.SliderValue("TutorialGoalMenu/Panel/Bar"), 1.0f);
}

TEST_F(TutorialScreensTest, TheArrowBouncesAtItsTargetAndJumpsWhenReAimed) {
    auto* arrow = Menu<quorvanta::UITutorialArrowWidget>("UITutorialArrowWidget");
    ASSERT_NE(arrow, nullptr);
    // Both lambdas read the live transforms at each call. The outer one carries the target
    // position and the inner one the bounce, so the two can be checked apart.
    const auto outAt = [&] { return arrow->arrowOutTransform->anchoredPosition; };
    const auto arrowAt = [&] { return arrow->arrowTransform->anchoredPosition; };
    arrow->ShowArrow(platform::Vector3{100, -200, 0}, 0);
    driver.RunSeconds(0.5);
    EXPECT_TRUE(driver.IsVisible("UITutorialArrowWidget/ArrowOut/ArrowLocal/Arrow"));
    EXPECT_FLOAT_EQ(outAt().x, 100);
    EXPECT_FLOAT_EQ(outAt().y, -200);
    // One swing takes half a second each way. The tolerance of 3 allows for frames that do not
    // land exactly on the turning point.
    EXPECT_NEAR(arrow->bounce(), quorvanta::UITutorialArrowWidget::TWEEN_DISTANCE, 3) << "out in half a second";
    EXPECT_NEAR(arrowAt().x, arrow->bounce(), 0.01);
    driver.RunSeconds(0.5);
    EXPECT_NEAR(arrow->bounce(), 0, 3) << "and back";

    // Re-aimed while shown: at once at the new place, the bounce from 0 again, along the turned axis.
    driver.RunSeconds(0.25);
    // Makes sure the arrow is well away from 0 before it is re-aimed; otherwise the restart of the
    // bounce checked below would prove nothing.
    ASSERT_GT(arrow->bounce(), 10);
    arrow->ShowArrow(platform::Vector3{-50, 300, 0}, 90);
    // No frame runs between ShowArrow and these checks, so position, angle and bounce have to be
    // set inside the call itself.
    EXPECT_FLOAT_EQ(outAt().x, -50);
    EXPECT_FLOAT_EQ(outAt().y, 300);
    EXPECT_FLOAT_EQ(arrow->bounce(), 0);
    EXPECT_FLOAT_EQ(arrow->arrowOutTransform->gameObject()->transform.localEulerAngles.z, 90);
    EXPECT_NEAR(arrow->arrowLocalTransform->anchoredPosition.x, 0, 0.01) << "the arrow keeps its distance, turned";
    // At 90 degrees the arrow rests 150 below its anchor and the bounce moves from the x axis to
    // y, so x stays at 0 while y follows bounce().
    EXPECT_NEAR(arrow->arrowLocalTransform->anchoredPosition.y, -150, 0.01);
    driver.RunSeconds(0.5);
    EXPECT_NEAR(arrow->bounce(), quorvanta::UITutorialArrowWidget::TWEEN_DISTANCE, 3);
    EXPECT_NEAR(arrowAt().x, 0, 0.01);
    EXPECT_NEAR(arrowAt().y, arrow->bounce(), 0.01);

    // At an interface element: its pivot in the widget's own space.
    auto* target = driver.Find("TutorialGoalMenu/Panel");
    arrow->ShowArrow(*target, 0);
    // The two objects have different parents, so their anchored positions cannot be compared
    // directly; the frame origins can, here to within half a unit.
    const auto pivot = platform::RectTransform::FrameOf(*target).origin;
    const auto placed = platform::RectTransform::FrameOf(*arrow->arrowOutTransform->gameObject()).origin;
    EXPECT_NEAR(placed.x, pivot.x, 0.5);
    EXPECT_NEAR(placed.y, pivot.y, 0.5);
}
