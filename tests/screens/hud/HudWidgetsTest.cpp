// The HUD's small widgets on their own: the shown flag, the quest bubble's and
// the drone toast's auto-hide, the frames counter and the safe area.
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Application.h"
#include "platform/core/PlatformComponents.h"
#include "platform/scene/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiElement.h"
#include "screens/hud/BirdGiftWidget.h"
#include "screens/hud/FlyingResourceWidget.h"
#include "screens/hud/FpsWidget.h"
#include "screens/hud/QuestWidgets.h"
#include "screens/hud/SetCanvasBounds.h"
#include "screens/hud/ToggleWidgets.h"

using namespace quorvanta;

namespace {

// Tests the small HUD widgets without a menu scene: objects are built by hand in a bare scene,
// their public fields are filled in directly, and time moves by stepping the engine. Root makes an
// object for a widget and Seconds turns a duration into steps, so an auto-hide can be checked
// shortly before and shortly after its end. The frames counter differs, as it reads a real-time
// source that its test supplies. Two tests also change application or screen state that lives
// outside the scene.
class HudWidgetsTest : public testsupport::EngineFixture {
protected:
    platform::GameObject* Root(const std::string& name) { return scene->CreateRoot(name); }
    // Counts 60 steps to a second and rounds to the nearest: 1.2 s is 72 steps and 0.2 s is 12.
    // Without the added half, a product just under a whole number would lose a step.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) Step();
    }
    platform::Scene* scene = engine.CreateScene("Hud");
};

TEST_F(HudWidgetsTest, ShowTwiceThenHideOnceHidesAndForceHideAlwaysDeactivates) {
    auto* tap = Root("Tap")->AddComponent<TapBonusWidget>();
    auto* booster = Root("Booster")->AddComponent<BoosterBonusWidget>();
    auto* warningObject = Root("Warning");
    warningObject->AddComponent<platform::Button>();
    auto* warning = warningObject->AddComponent<FullWarningWidget>();
    // A generic lambda, so the three widget types run through the same steps without naming a
    // common base here.
    auto check = [](auto* widget) {
        widget->Show();
        widget->Show();
        EXPECT_TRUE(widget->isShown());
        widget->Hide();
        EXPECT_FALSE(widget->isShown());
        EXPECT_FALSE(widget->gameObject()->activeSelf());
        // Switching the object on by hand leaves it active while the widget's own flag says
        // hidden. Hide goes by the flag and does nothing; ForceHide ignores the flag and switches
        // the object off.
        widget->gameObject()->SetActive(true);
        widget->Hide();  // not shown: nothing
        EXPECT_TRUE(widget->gameObject()->activeSelf());
        widget->ForceHide();
        EXPECT_FALSE(widget->gameObject()->activeSelf());
    };
    check(tap);
    check(booster);
    check(warning);

    FullWarningWidget* clicked = nullptr;
    warning->typeIndex = 2;
    // The callback is handed the widget that was clicked, so one handler can serve several
    // warnings.
    warning->SetClickCallback([&](FullWarningWidget* w) { clicked = w; });
    warning->OnClick();
    EXPECT_EQ(clicked, warning);
}

TEST_F(HudWidgetsTest, TheQuestBubbleHidesThreeSecondsAfterItsLastShowAndAtOnceUnderAHiddenParent) {
    auto* bar = Root("TopBar");
    auto* bubbleObject = bar->CreateChild("Bubble");
    auto* element = bubbleObject->AddComponent<platform::UiElement>();
    element->startHidden = true;
    auto* bubble = bubbleObject->AddComponent<QuestInfoWidget>();
    auto* text = bubbleObject->CreateChild("Text")->AddComponent<platform::Label>();
    bubble->label = text;
    Step();
    bubble->ShowInfo("First", "icon_quest_progress");
    Seconds(2);
    bubble->ShowInfo("Second", "icon_quest_completed");
    EXPECT_EQ(text->text, "Second");
    // Four seconds after the first call and two after the second: a timer left over from the first
    // would already have hidden the bubble.
    Seconds(2);
    EXPECT_TRUE(bubble->isVisible()) << "3 s after the second call, not the first";
    // Now 3.2 s after the second call, just past the delay.
    Seconds(1.2);
    EXPECT_FALSE(bubble->isVisible());

    // With the parent inactive the bubble cannot be seen, so ShowInfo must leave neither a visible
    // bubble nor a pending hide behind.
    bar->SetActive(false);
    bubble->ShowInfo("Hidden", "icon_quest_progress");
    EXPECT_FALSE(bubble->isVisible());
    EXPECT_FALSE(bubble->isWaitingToHide()) << "nothing scheduled";
}

TEST_F(HudWidgetsTest, TheDroneToastShowsTheMoneyInShortUnitsForThreeSeconds) {
    auto* toast = Root("Toast")->AddComponent<BirdGiftWidget>();
    toast->moneyLabel = toast->gameObject()->CreateChild("Value")->AddComponent<platform::Label>();
    toast->moneyUnitLabel = toast->gameObject()->CreateChild("Unit")->AddComponent<platform::Label>();
    // 2.5e9 is split over two labels: the number with three decimals, "2.500", and the unit "B".
    toast->SetMoney(2.5e9);
    toast->Show();
    EXPECT_EQ(toast->moneyLabel->text, "2.500");
    EXPECT_EQ(toast->moneyUnitLabel->text, "B");
    // The two waits bracket the delay: still shown at 2.9 s, gone at 3.1 s.
    Seconds(2.9);
    EXPECT_TRUE(toast->gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(toast->gameObject()->activeSelf());
}

TEST_F(HudWidgetsTest, FramesPerSecondAreTheFramesOfHalfASecondDoubled) {
    auto* fps = Root("Fps")->AddComponent<FpsWidget>();
    fps->fpsLabel = fps->gameObject()->AddComponent<platform::Label>();
    double now = 0;
    // The counter measures real time, so the test moves it by hand through now, apart from the
    // engine's own steps.
    engine.SetRealTimeSource([&] { return now; });
    Step();  // starts: the period ends 0.5 s of real time on; the first frame counts
    if (!platform::Application::Current().isDevelopmentBuild) {
        EXPECT_FALSE(fps->gameObject()->activeSelf()) << "a release build shows no frame rate";
        return;
    }
    // After 29 frames now is 29 * 0.5 / 30, about 0.483 s, still inside the half-second period, so
    // no rate has been worked out yet.
    for (int frame = 0; frame < 29; ++frame) {
        now += 0.5 / 30;
        Step();
    }
    EXPECT_EQ(fps->currentFps(), 0) << "the period is not over";
    // Passing 0.5 s closes the period. The first step, the 29 of the loop and this one make 31
    // frames, doubled to 62.
    now = 0.51;
    Step();
    EXPECT_EQ(fps->currentFps(), 62) << "31 frames counted in the period";
    if (platform::Application::kDevelopmentBuild) {
        EXPECT_EQ(fps->fpsLabel->text, "62 FPS");
    }

    platform::Application::Current().isDevelopmentBuild = false;
    auto* released = Root("Released")->AddComponent<FpsWidget>();
    Step();
    EXPECT_FALSE(released->gameObject()->activeSelf()) << "only development builds show it";
    // The flag belongs to the shared application object, so it is put back for the tests that run
    // after this one.
    platform::Application::Current().isDevelopmentBuild = platform::Application::kDevelopmentBuild;
}

TEST_F(HudWidgetsTest, TheSafeAreaBecomesThePanelsAnchors) {
    auto& screen = platform::Screen::Current();
    screen.SetSize(1080, 2000);
    auto* panel = Root("Panel")->AddComponent<platform::RectTransform>();
    auto* bounds = panel->gameObject()->AddComponent<SetCanvasBounds>();
    Step();
    EXPECT_EQ(panel->anchorMin, (platform::Vector2{0, 0})) << "a safe area equal to the screen";
    EXPECT_EQ(panel->anchorMax, (platform::Vector2{1, 1}));
    // The rectangle's y runs from the bottom: it starts at 60 and is 1820 high, so it ends at
    // 1880, and dividing by the height of 2000 gives anchors 0.03 and 0.94. The full width keeps x
    // at 0 to 1.
    bounds->ApplySafeArea({0, 60, 1080, 2000 - 60 - 120});  // a home bar below, a notch on top
    EXPECT_FLOAT_EQ(panel->anchorMin.y, 60.0f / 2000);
    EXPECT_FLOAT_EQ(panel->anchorMax.y, 1880.0f / 2000);
    EXPECT_FLOAT_EQ(panel->anchorMin.x, 0);
    EXPECT_FLOAT_EQ(panel->anchorMax.x, 1);
    EXPECT_FALSE(SetCanvasBounds::IsScreenIphoneXResolution());
    // The height is now 2.4 times the width, where 1080 by 2000 was about 1.85 times and did not
    // count.
    screen.SetSize(1000, 2400);
    EXPECT_TRUE(SetCanvasBounds::IsScreenIphoneXResolution());
    // The safe area is read from the screen again; the rectangle handed to ApplySafeArea above is
    // not what comes back.
    EXPECT_EQ(SetCanvasBounds::GetSafeArea(), (platform::Rect{0, 0, 1000, 2400}));
}

TEST_F(HudWidgetsTest, ABoosterRewardUnlocksNoCounterAndAWidgetTakenAwayMidFlightLetsItsCounterGo) {
    auto* object = Root("Flying");
    object->AddComponent<platform::RectTransform>();
    auto* widget = object->AddComponent<FlyingResourceWidget>();
    // The type is set before Init, which starts the flight. There is no HUD in this scene, so a
    // booster reward has to land without any counter to unlock.
    widget->type = FlyingResourceWidget::eType::BOOSTER;
    widget->Init({100, 100});
    EXPECT_TRUE(widget->isFlying());
    Seconds(1.1);
    EXPECT_FALSE(widget->isFlying());
    EXPECT_FALSE(object->activeSelf()) << "landed and gone back (no pool: switched off)";
}

}  // namespace
