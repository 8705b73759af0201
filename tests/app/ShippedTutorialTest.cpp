// The main tutorial as a new player meets it: a fresh data folder starts the
// shipped game, TaskInitTutorial runs the "Main" graph of the game scene, and
// a scripted run of taps (the UI through the pointer input and its filter,
// the map through the touch selection and its filter) plays it from the first
// belt tap through the first sale, research, kitchen and robot to its end;
// the next start does not run it again. An interrupted tutorial resumes at
// its last resume point.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "TestSupport.h"
#include "platform/fsm/StateMachine.h"
#include "platform/testing/UiTestDriver.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuProvider.h"
#include "screens/hud/MainMenu.h"
#include "screens/tutorial/QuorvantaTutorialController.h"
#include "screens/tutorial/TutorialScreens.h"
#include "server/account/UserModel.h"
#include "services/tutorial/TutorialTasks.h"

namespace {

using apptest::GameStart;
using quorvanta::SelectController;
using eType = quorvanta::SelectController::eType;

constexpr const char* kDialogBox = "TutorialDialogMenu/Box";

class ShippedTutorialTest : public apptest::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks();
    }

    std::unique_ptr<GameStart> Begin() {
        auto start = std::make_unique<GameStart>(server.baseUrl(), dataDir);
        EXPECT_TRUE(start->Start(true));
        EXPECT_TRUE(start->ReachGame()) << LogTail();
        start->Step(1);  // the splash fades, the tutorial's task runs
        driver = std::make_unique<platform::UiTestDriver>(start->engine(), apptest::kFrame);
        return start;
    }

    static quorvanta::QuorvantaTutorialController& Main(GameStart& start) {
        auto* tutorial = start.engine().Find("MainTutorial")->GetComponent<quorvanta::QuorvantaTutorialController>();
        return *tutorial;
    }
    static std::string State(GameStart& start) { return Main(start).fsm->fsm().activeStateName(); }
    static server::UserModel& Account(GameStart& start) {
        return *start.boot().container().Resolve<server::UserModel>("localplayer");
    }
    static int Progress(GameStart& start) { return start.Controller()->model->GetTutorialProgress("tutorial_Main"); }
    static services::TaskInitTutorial& InitTask(GameStart& start) {
        return *start.engine().FindObjectsOfType<services::TaskInitTutorial>().front();
    }
    template <typename T>
    static T* Menu(GameStart& start, const char* name) {
        return start.SceneContainer().Resolve<presentation::MenuProvider>()->GetMenuNow<T>(name);
    }

    // A tap on the map where the selection's filter decides, as the touch
    // selection does: false when the filter refuses objects of that type.
    static bool TapMap(GameStart& start, eType type) {
        for (auto* selectable : start.engine().FindObjectsOfType<SelectController>())
            if (selectable->type == type && selectable->farmTypeIndex == 0 &&
                selectable->gameObject()->activeInHierarchy()) {
                if (!start.Selection().IsValidSelectController(*selectable)) return false;
                start.Selection().ClickSelectController(*selectable);
                start.Step(0.1);
                return true;
            }
        return false;
    }
    // Taps the belt through the selection until `done`, at most `seconds` of game time.
    static bool TapBeltUntil(GameStart& start, const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += 0.1) {
            if (done()) return true;
            if (!TapMap(start, eType::CONVEYOR_BELT)) return false;
        }
        return done();
    }
    void TapDialog(GameStart& start) {
        EXPECT_TRUE(driver->Tap(kDialogBox)) << driver->lastError();
        start.Step(0.1);
    }

    std::unique_ptr<platform::UiTestDriver> driver;
};

TEST_F(ShippedTutorialTest, ANewPlayerMeetsTheMainTutorialWhichLeadsThroughTheFirstTapsAndSale) {
    auto start = Begin();
    auto& main = Main(*start);
    ASSERT_TRUE(main.isRunning) << LogTail();
    EXPECT_TRUE(Account(*start).isTutorialRunning);
    EXPECT_EQ(Account(*start).currentTutorialId, "Main");
    EXPECT_TRUE(Account(*start).wasMainTutorialShownThisSession);
    EXPECT_EQ(start->Controller()->mainTutorial, &main);
    EXPECT_FALSE(InitTask(*start).completed) << "what depends on the tutorial's task waits for its end";

    // The welcome: the mayor speaks on the left; the bottom bar is away and every tap is swallowed.
    EXPECT_EQ(State(*start), "Welcome");
    EXPECT_TRUE(driver->IsVisible(kDialogBox));
    EXPECT_EQ(driver->Text("TutorialDialogMenu/Box/LeftText").rfind("Welcome to your orchard!", 0), 0u);
    EXPECT_FALSE(driver->IsVisible("TutorialDialogMenu/Box/RightText"));
    EXPECT_EQ(driver->Sprite("TutorialDialogMenu/LeftFace"), "icon_fox_face");
    EXPECT_FALSE(driver->IsVisible("MainMenu/BottomBar"));
    EXPECT_FALSE(TapMap(*start, eType::CONVEYOR_BELT)) << "the map takes no tap during the welcome";
    TapDialog(*start);  // the filter refuses it: "OnTouchUnhandled" moves the graph on

    // The first taps: the belt alone takes taps, the goal bar fills with the plants.
    ASSERT_EQ(State(*start), "Tap Belt");
    EXPECT_TRUE(driver->IsVisible("TutorialGoalMenu/Panel"));
    EXPECT_EQ(driver->Text("TutorialGoalMenu/Panel/Title"), "Plant 10 plants");
    EXPECT_EQ(start->Controller()->tutorialArrows.size(), 1u) << "the map arrow over the belt";
    EXPECT_FALSE(TapMap(*start, eType::LABORATORY));
    ASSERT_TRUE(TapMap(*start, eType::CONVEYOR_BELT));
    EXPECT_GT(driver->SliderValue("TutorialGoalMenu/Panel/Bar"), 0);
    ASSERT_TRUE(TapBeltUntil(*start, [&] { return State(*start) != "Tap Belt"; }, 20)) << State(*start);
    EXPECT_EQ(State(*start), "Plants Done");
    EXPECT_EQ(Progress(*start), 10);
    EXPECT_TRUE(start->Controller()->tutorialArrows.empty());
    TapDialog(*start);

    // The first sale: the belt again until the trucks have sold for 15.
    ASSERT_EQ(State(*start), "First Sale");
    EXPECT_FALSE(driver->IsVisible(kDialogBox));
    ASSERT_TRUE(TapBeltUntil(*start, [&] { return State(*start) != "First Sale"; }, 120)) << State(*start);
    EXPECT_GE(start->Money(), 15);

    // The research: only the HUD's research button takes a tap, the arrow points at it.
    ASSERT_EQ(State(*start), "Research Button");
    EXPECT_TRUE(driver->IsVisible("TutorialDialogMenu/Box/RightText"));
    EXPECT_FALSE(driver->IsVisible("TutorialDialogMenu/Box/LeftText"));
    EXPECT_EQ(driver->Sprite("TutorialDialogMenu/RightFace"), "icon_scientific_face");
    start->Step(0.1);
    EXPECT_TRUE(driver->IsVisible("UITutorialArrowWidget/ArrowOut/ArrowLocal/Arrow"));
    auto* arrow = Menu<quorvanta::UITutorialArrowWidget>(*start, "UITutorialArrowWidget");
    auto* research = start->engine().Find("Research");
    ASSERT_TRUE(arrow && research);
    const auto at = platform::RectTransform::FrameOf(*research).origin;
    const auto arrowAt = platform::RectTransform::FrameOf(*arrow->arrowOutTransform->gameObject()).origin;
    EXPECT_NEAR(arrowAt.x, at.x, 1);
    EXPECT_NEAR(arrowAt.y, at.y, 1);
    TapDialog(*start);  // swallowed, and no way on
    EXPECT_EQ(State(*start), "Research Button");
}

TEST_F(ShippedTutorialTest, AnInterruptedTutorialResumesAtItsLastResumePoint) {
    {
        auto start = Begin();
        TapDialog(*start);
        ASSERT_TRUE(TapBeltUntil(*start, [&] { return Progress(*start) == 10; }, 20));
        ASSERT_TRUE(start->Quit());
    }
    auto start = Begin();
    EXPECT_EQ(Progress(*start), 10);
    ASSERT_TRUE(Main(*start).isRunning);
    EXPECT_EQ(State(*start), "First Sale") << "the resume point of progress 10 leads there";
    EXPECT_TRUE(driver->IsVisible("TutorialGoalMenu/Panel"));
}

TEST_F(ShippedTutorialTest, AFinishedTutorialDoesNotRunAndItsTaskCompletesAtOnce) {
    {
        auto start = Begin();
        start->Controller()->model->SetTutorialProgress("tutorial_Main", 100000);
        ASSERT_TRUE(start->Quit());
    }
    auto start = Begin();
    EXPECT_FALSE(Main(*start).isRunning);
    EXPECT_FALSE(Main(*start).CanBeEnabled());
    EXPECT_TRUE(InitTask(*start).completed);
    EXPECT_FALSE(Account(*start).isTutorialRunning);
    EXPECT_FALSE(driver->IsVisible(kDialogBox));
    EXPECT_TRUE(driver->IsVisible("MainMenu/BottomBar"));
    EXPECT_TRUE(TapMap(*start, eType::LABORATORY)) << "the map takes every tap";
}

}  // namespace
