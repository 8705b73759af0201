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
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/fsm/StateMachine.h"
#include "platform/graphics/Camera.h"
#include "platform/input/CameraRays.h"
#include "platform/input/Physics.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/testing/UiTestDriver.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuProvider.h"
#include "presentation/kit/ConfirmationPopup.h"
#include "presentation/audio/AudioSystem.h"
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

// Begin starts a game on the fixture's data folder and the test owns it, so a test can quit one
// game and start the next on what the first has saved. The helpers take the running game as an
// argument; the driver is the one thing kept here, and it belongs to the game started last.
class ShippedTutorialTest : public apptest::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks();
    }

    // Plays with the tutorials on. The driver is made anew for each start because it works on one
    // engine, so after a second Begin it no longer looks at the first game.
    std::unique_ptr<GameStart> Begin() {
        auto start = StartPlaying(true);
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
    // The tests read 10, 20, 30 and 40 here as the tutorial moves on, and 100000 once it has
    // ended.
    static int Progress(GameStart& start) { return start.Controller()->model->GetTutorialProgress("tutorial_Main"); }
    static services::TaskInitTutorial& InitTask(GameStart& start) {
        return *start.engine().FindObjectsOfType<services::TaskInitTutorial>().front();
    }
    template <typename T>
    static T* Menu(GameStart& start, const char* name) {
        return start.SceneContainer().Resolve<presentation::MenuProvider>()->GetMenuNow<T>(name);
    }

    // The first active selectable of that type on the first farm.
    static SelectController* Selectable(GameStart& start, eType type) {
        // An object that is switched off does not count, so null means that the player has nothing
        // of this kind to tap on the first farm at this moment.
        for (auto* selectable : start.engine().FindObjectsOfType<SelectController>())
            if (selectable->type == type && selectable->farmTypeIndex == 0 &&
                selectable->gameObject()->activeInHierarchy())
                return selectable;
        return nullptr;
    }
    // Whether the touch selection's filter lets taps on that type through now.
    static bool Accepts(GameStart& start, eType type) {
        auto* selectable = Selectable(start, type);
        return selectable && start.Selection().IsValidSelectController(*selectable);
    }
    // Where the map camera shows the middle of the selectable's collider.
    static std::optional<platform::Vector2> ScreenPointOf(GameStart& start, const SelectController& selectable) {
        auto* camera = start.engine().Find("MapCamera");
        if (!camera) return std::nullopt;
        const auto* object = selectable.gameObject();
        const auto* box = object->GetComponent<platform::BoxCollider>();
        // The collider's centre is given in the object's own space and is carried into the world
        // before the camera projects it. Without a box the object's origin stands in for it.
        const platform::Vector3 world = platform::TransformPoint(*object, box ? box->center : platform::Vector3{});
        const platform::Vector3 p = platform::WorldToScreenPoint(*camera->GetComponent<platform::Camera>(), world);
        // A point at or behind the camera has no true place on the screen, so it gives no tap
        // point. Points beyond the edge of the window are not sorted out here.
        if (p.z <= 0) return std::nullopt;
        return platform::Vector2{p.x, p.y};
    }
    // A player's tap on the map where it shows the selectable, through the
    // pointer input as the window delivers it (the UI's hit test, then the
    // touch selection and its filter); false when no such object is on screen.
    static bool TapMap(GameStart& start, eType type) {
        // True says that a tap was delivered, not that the map took it: during the welcome this
        // returns true and nothing is planted. The step of 0.1 seconds gives the game time to act
        // on the tap before the caller looks.
        auto* selectable = Selectable(start, type);
        auto point = selectable ? ScreenPointOf(start, *selectable) : std::nullopt;
        if (!point) return false;
        platform::PointerInput::Current().Tap(*point);
        start.Step(0.1);
        return true;
    }
    // Taps the belt until `done`, at most `seconds` of game time.
    static bool TapBeltUntil(GameStart& start, const std::function<bool()>& done, double seconds) {
        // Each tap steps the game by 0.1 seconds, so t keeps pace with game time and a limit of 20
        // seconds means about 200 taps. The condition is tested before a tap, so no tap is made
        // once it holds, and once more after the loop for the sake of the last tap. A belt that is
        // not on screen ends the attempt at once.
        for (double t = 0; t < seconds; t += 0.1) {
            if (done()) return true;
            if (!TapMap(start, eType::CONVEYOR_BELT)) return false;
        }
        return done();
    }
    // Taps where the dialog is; what follows depends on the state the graph is in. In Welcome the
    // refused tap leads on to Tap Belt, while in Research Button the state stays.
    void TapDialog(GameStart& start) {
        EXPECT_TRUE(driver->Tap(kDialogBox)) << driver->lastError();
        start.Step(0.1);
    }

    std::unique_ptr<platform::UiTestDriver> driver;
};

// The taps have to come in this order, since the tutorial opens just the controls that lead on
// from the state it is in. State names are asserted before the taps they allow, so a tutorial that
// hangs is reported at the step where it hangs. Nothing sets money or plants by hand: they come
// from belt taps, within limits of game time.
TEST_F(ShippedTutorialTest, ANewPlayerPlaysTheMainTutorialToItsEndByTapsAndTheNextStartLeavesItDone) {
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
    EXPECT_FALSE(Accepts(*start, eType::CONVEYOR_BELT)) << "the map takes no tap during the welcome";
    // The tap is delivered and then refused, which the count of 0 plants shows. The filter check
    // before it does not by itself prove that a real tap is held off as well.
    ASSERT_TRUE(TapMap(*start, eType::CONVEYOR_BELT));
    EXPECT_EQ(start->Farms().GetModel(0)->plants(), 0);
    TapDialog(*start);  // the filter refuses it: "OnTouchUnhandled" moves the graph on

    // The first taps: the belt alone takes taps, the goal bar fills with the plants.
    ASSERT_EQ(State(*start), "Tap Belt");
    EXPECT_TRUE(driver->IsVisible("TutorialGoalMenu/Panel"));
    EXPECT_EQ(driver->Text("TutorialGoalMenu/Panel/Title"), "Plant 10 plants");
    EXPECT_EQ(start->Controller()->tutorialArrows.size(), 1u) << "the map arrow over the belt";
    EXPECT_FALSE(Accepts(*start, eType::LABORATORY));
    EXPECT_TRUE(driver->IsVisible("MainMenu/TapScreen")) << "the tap-the-screen hint lies over the map";
    ASSERT_TRUE(TapMap(*start, eType::CONVEYOR_BELT));
    EXPECT_GT(start->Farms().GetModel(0)->plants(), 0) << "a tap on the belt through the hint plants";
    // A real control of the HUD over the map keeps its taps from the map.
    auto* tab = driver->Find("MainMenu/Farms/Tab0");
    ASSERT_NE(tab, nullptr);
    // The hint over the map lets taps through to the belt, but the tab must not. The pointer test
    // at the tab's centre is what tells the two apart.
    EXPECT_TRUE(start->Selection().IsPointerOverUiObject(platform::RectTransform::ScreenRectOf(*tab).center()));
    EXPECT_GT(driver->SliderValue("TutorialGoalMenu/Panel/Bar"), 0);
    ASSERT_TRUE(TapBeltUntil(*start, [&] { return State(*start) != "Tap Belt"; }, 20)) << State(*start);
    EXPECT_EQ(State(*start), "Plants Done");
    EXPECT_EQ(Progress(*start), 10);
    EXPECT_TRUE(start->Controller()->tutorialArrows.empty());
    TapDialog(*start);

    // The first sale: the belt again until the trucks have sold for 15.
    ASSERT_EQ(State(*start), "First Sale");
    EXPECT_FALSE(driver->IsVisible(kDialogBox));
    // The limit is longer than for the plants, as the money comes when the trucks have sold and
    // not with the tap itself.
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
    ASSERT_TRUE(driver->Tap("MainMenu/BottomBar/Research")) << driver->lastError();  // the one tap let through
    start->Step(0.5);
    ASSERT_EQ(State(*start), "Research");
    EXPECT_FALSE(driver->IsVisible(kDialogBox));
    EXPECT_FALSE(driver->IsVisible("UITutorialArrowWidget/ArrowOut/ArrowLocal/Arrow"));
    auto* researchPopup = Menu<presentation::BasicMenu>(*start, "ResearchPopup");
    ASSERT_TRUE(researchPopup && researchPopup->isVisible());
    ASSERT_TRUE(driver->Tap("ResearchPopup/Panel/Researches/Content/Cell 2/UpgradeButton")) << driver->lastError();
    start->Step(0.2);
    EXPECT_EQ(start->Farms().GetModel(0)->researchLevelsCount, 1) << "the first research";
    EXPECT_EQ(State(*start), "Research") << "the popup is still open";
    // Closing the popup is what ends the state; the research bought a moment ago did not move the
    // graph.
    ASSERT_TRUE(driver->Tap("ResearchPopup/Panel/CloseButton")) << driver->lastError();
    start->Step(0.5);
    EXPECT_FALSE(researchPopup->isVisible()) << "closed";

    // The kitchen: saved up for, then built on the empty plot the map lets through.
    ASSERT_EQ(State(*start), "Kitchen Money");
    EXPECT_EQ(Progress(*start), 20);
    ASSERT_TRUE(TapBeltUntil(*start, [&] { return State(*start) != "Kitchen Money"; }, 900)) << State(*start);
    ASSERT_EQ(State(*start), "Kitchen Intro");
    EXPECT_EQ(driver->Sprite("TutorialDialogMenu/RightFace"), "icon_engineer_face");
    TapDialog(*start);
    ASSERT_EQ(State(*start), "Kitchen");
    EXPECT_FALSE(Accepts(*start, eType::CONVEYOR_BELT));
    ASSERT_TRUE(TapMap(*start, eType::KITCHEN));
    start->Step(0.4);
    auto* crops = Menu<presentation::BasicMenu>(*start, "CropPopup");
    ASSERT_TRUE(crops && crops->isVisible());
    ASSERT_TRUE(driver->Tap("CropPopup/Panel/Crop1/UpgradeButton")) << driver->lastError();
    start->Step(0.2);
    // Levels count from 0 and so do the kitchens: index 1 is the second kitchen and level 0 its
    // first level, so a 0 here means built, not missing.
    EXPECT_EQ(start->Farms().GetModel(0)->GetCropLevel(1), 0) << "the second kitchen is built";
    EXPECT_EQ(State(*start), "Kitchen") << "until the popup closes";
    ASSERT_TRUE(driver->Tap("CropPopup/Panel/CloseButton")) << driver->lastError();
    start->Step(0.5);

    // The robot: saved up for, then bought at the shipping depot.
    ASSERT_EQ(State(*start), "Robot Money");
    EXPECT_EQ(Progress(*start), 30);
    ASSERT_TRUE(TapBeltUntil(*start, [&] { return State(*start) != "Robot Money"; }, 900)) << State(*start);
    TapDialog(*start);
    ASSERT_EQ(State(*start), "Robot");
    ASSERT_TRUE(TapMap(*start, eType::SHIPPING_DEPOT));
    start->Step(0.4);
    auto* depot = Menu<presentation::BasicMenu>(*start, "ShippingDepotPopup");
    ASSERT_TRUE(depot && depot->isVisible());
    ASSERT_TRUE(driver->Tap("ShippingDepotPopup/Panel/Robots/Content/Cell 1/Offer/UpgradeButton")) << driver->lastError();
    start->Step(0.2);
    EXPECT_EQ(start->Farms().GetModel(0)->GetVehicleLevel(1), 0) << "the second robot is bought";
    ASSERT_TRUE(driver->Tap("ShippingDepotPopup/Panel/CloseButton")) << driver->lastError();
    start->Step(0.5);

    // The end: the mayor's last words, then the whole game back.
    ASSERT_EQ(State(*start), "Robot Done");
    EXPECT_EQ(Progress(*start), 40);
    // The tap on the last dialog lets the graph finish the tutorial; the half second covers the
    // dialog going away and the bar coming back.
    TapDialog(*start);
    start->Step(0.5);
    EXPECT_FALSE(main.isRunning);
    EXPECT_EQ(Progress(*start), 100000);
    EXPECT_TRUE(InitTask(*start).completed);
    EXPECT_FALSE(Account(*start).isTutorialRunning);
    EXPECT_TRUE(Account(*start).currentTutorialId.empty());
    EXPECT_FALSE(driver->IsVisible(kDialogBox));
    EXPECT_TRUE(driver->IsVisible("MainMenu/BottomBar"));
    EXPECT_FALSE(start->boot().container().Resolve<presentation::FilteredInputModule>()->clickableObject);
    // The laboratory was refused while the belt alone took taps, so a tap that opens its popup
    // shows that the filter is gone from the map too.
    ASSERT_TRUE(TapMap(*start, eType::LABORATORY));
    start->Step(0.4);
    EXPECT_TRUE(researchPopup->isVisible()) << "the map takes every tap again";
    // Quit comes before the game object is destroyed, and the old game is gone before the next one
    // opens the same data folder. The second start reads the progress that the first has left
    // there.
    ASSERT_TRUE(start->Quit());
    start.reset();

    // The next start does not run it again.
    auto again = Begin();
    EXPECT_EQ(Progress(*again), 100000);
    EXPECT_FALSE(Main(*again).isRunning);
    EXPECT_TRUE(InitTask(*again).completed);
    EXPECT_FALSE(driver->IsVisible(kDialogBox));
}

// The back key during the tutorial: the quit question draws over the
// tutorial's banner and dialog, its shade takes the taps around it without
// moving the tutorial on, No closes it where the tutorial stood, a second back
// key closes it too, and Yes quits.
TEST_F(ShippedTutorialTest, TheQuitQuestionStandsAboveTheTutorialAndAnswers) {
    auto start = Begin();
    ASSERT_EQ(State(*start), "Welcome") << "where any tap on the screen moves the tutorial on";
    auto* popup = Menu<presentation::ConfirmationPopup>(*start, presentation::ConfirmationPopup::kMenuName);
    ASSERT_NE(popup, nullptr);
    // Half a second after the key lets the question finish opening or closing, so the visibility
    // read next is the settled one.
    auto back = [&] {
        platform::PointerInput::Current().PressBackKey();
        start->Step(0.5);
    };
    back();
    ASSERT_TRUE(popup->isVisible()) << LogTail(5);
    platform::Engine& game = start->engine();
    auto* shade = driver->Find("UI/PopupBackground");
    auto* box = driver->Find(kDialogBox);
    auto* goal = driver->Find("TutorialGoalMenu/Panel");
    ASSERT_TRUE(shade && box && goal);
    // A higher draw index is drawn later and so lies on top. The raycast below asks the input side
    // the same question: the hit at the dialog's centre has to be the shade.
    EXPECT_GT(apptest::DrawIndex(game, shade), apptest::DrawIndex(game, box)) << "the shade covers the tutorial's dialog";
    EXPECT_EQ(platform::UiEventSystem::Current().Raycast(platform::RectTransform::ScreenRectOf(*box).center()), shade);

    // Welcome moves on at a tap that reaches the tutorial, so a leak through the shade would show
    // here as Tap Belt instead of Welcome.
    ASSERT_TRUE(GameStart::TapOn(box));  // on the shade, where the dialog shows through
    start->Step(0.3);
    EXPECT_TRUE(popup->isVisible()) << "a tap beside the question does not answer it";
    EXPECT_EQ(State(*start), "Welcome") << "nor moves the tutorial on";
    ASSERT_TRUE(driver->Tap("ConfirmationPopup/CancelButton")) << driver->lastError();
    start->Step(0.5);
    EXPECT_FALSE(popup->isVisible()) << "No closes it";
    EXPECT_EQ(State(*start), "Welcome") << "the tutorial stands where it stood";
    EXPECT_FALSE(game.quitRequested());
    TapDialog(*start);
    EXPECT_EQ(State(*start), "Tap Belt") << "and goes on with the next tap";
    ASSERT_TRUE(TapMap(*start, eType::CONVEYOR_BELT));
    EXPECT_GT(start->Farms().GetModel(0)->plants(), 0);

    // Asked again in Tap Belt, where the goal banner is up, which gives the shade a second
    // tutorial screen to cover.
    back();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_GT(apptest::DrawIndex(game, shade), apptest::DrawIndex(game, goal)) << "the shade covers the tutorial's banner";
    back();
    EXPECT_FALSE(popup->isVisible()) << "the back key again closes it";
    EXPECT_EQ(State(*start), "Tap Belt");
    EXPECT_FALSE(game.quitRequested());

    // Yes comes last because it asks the engine to quit; the other ways of closing the question
    // had to leave that request unset.
    back();
    ASSERT_TRUE(driver->Tap("ConfirmationPopup/AcceptButton")) << driver->lastError();
    start->Step(0.5);
    EXPECT_TRUE(game.quitRequested()) << "Yes quits";
}

// The two games follow each other on one data folder, the first one destroyed at the end of its
// block. It is stopped as soon as progress 10 is reached, which in a full run is the Plants Done
// dialog; the resumed game stands in First Sale, the state after that dialog.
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
        // Writes the finished mark straight into the model instead of playing through; quitting
        // then keeps it for the next start.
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
    ASSERT_TRUE(TapMap(*start, eType::LABORATORY));
    start->Step(0.4);
    EXPECT_TRUE(Menu<presentation::BasicMenu>(*start, "ResearchPopup")->isVisible()) << "the map takes every tap";
}

// The steps of the graphs over the shipped game's screens (tutorials off):
// a small graph on the main tutorial's object, stepped with the game.
class ShippedTutorialStepsTest : public ShippedTutorialTest {
protected:
    // The graph runs in a state machine of its own, tied to the tutorial's object but not to the
    // machine the tutorial's controller uses. Stepping the game does not move it, so Frames has to
    // update it, and Run must come before Frames.
    void Run(const std::string& graph) {
        probe = std::make_unique<platform::Fsm>(game->engine().Find("MainTutorial"));
        ASSERT_TRUE(probe->Load(graph, "probe.json", game->engine().Service<platform::FsmActionRegistry>()));
        probe->Start();
        Frames(1);
    }
    // The game moves first and the probe after it, so a step sees the screens as that frame has
    // left them. Stepping the game in another way, as TapMap does, leaves the probe standing
    // still.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            game->Step(apptest::kFrame);
            probe->Update();
        }
    }
    bool Playing(const std::string& clip) {
        auto* audio = game->engine().Find("Audio")->GetComponent<presentation::AudioSystem>();
        if (const auto* players = audio->GetAudioPlayers(presentation::AudioSystem::ECategory::Fx))
            for (const auto& player : *players)
                if (player && player->clip && player->isPlaying() && player->clip->name() == clip) return true;
        return false;
    }
    // Starts the game directly instead of through Begin, so that no tutorial runs beside the probe
    // graph. The extra second lets the scene settle before a test steps in.
    void SetUp() override {
        ShippedTutorialTest::SetUp();
        game = std::make_unique<GameStart>(server.baseUrl(), dataDir);
        ASSERT_TRUE(game->Start());
        ASSERT_TRUE(game->ReachGame()) << LogTail();
        game->Step(1);
        driver = std::make_unique<platform::UiTestDriver>(game->engine(), apptest::kFrame);
    }
    void TearDown() override {
        // The probe hangs on an object of the game's scene, so it must go before the game does.
        probe.reset();
        game.reset();
        ShippedTutorialTest::TearDown();
    }

    std::unique_ptr<GameStart> game;
    std::unique_ptr<platform::Fsm> probe;
};

TEST_F(ShippedTutorialStepsTest, TheArrowWaitsForItsTargetAThreeSecondAllowance) {
    Run(R"({"states": [
      {"name": "Late", "actions": [{"class": "ShowUITutorialArrow", "targetTransformName": "LateTarget", "arrowAngle": 90}],
       "transitions": {"FINISHED": "Never"}},
      {"name": "Never", "actions": [{"class": "ShowUITutorialArrow", "targetTransformName": "NoSuchObject"}],
       "transitions": {"FINISHED": "Done"}},
      {"name": "Done", "actions": [{"class": "WaitUntilResearchPopupClosed"}]}
    ]})");
    // About one second, well inside the three that the step allows, so Late must still be waiting.
    Frames(60);
    EXPECT_EQ(probe->activeStateName(), "Late");
    auto* hud = game->engine().Find("MainMenu");
    auto* target = hud->CreateChild("LateTarget");
    target->AddComponent<platform::RectTransform>()->anchoredPosition = {100, 50};
    // One frame is enough: the target exists, the step shows the arrow and the graph moves on,
    // which starts a new wait of three seconds in Never.
    Frames(1);
    EXPECT_EQ(probe->activeStateName(), "Never") << "shown as soon as the target exists";
    EXPECT_TRUE(driver->IsVisible("UITutorialArrowWidget/ArrowOut/ArrowLocal/Arrow"));
    auto* arrow = Menu<quorvanta::UITutorialArrowWidget>(*game, "UITutorialArrowWidget");
    EXPECT_FLOAT_EQ(arrow->arrowAngle(), 90);
    // The arrow of the first state is put away, or the last check could not tell whether the
    // search that was given up had shown one.
    driver->Find("UITutorialArrowWidget")->GetComponent<presentation::BasicMenu>()->HideNow();
    // 170 frames are about 2.8 seconds and 15 more make about 3.1, so the two checks stand close
    // on either side of the three seconds.
    Frames(170);
    EXPECT_EQ(probe->activeStateName(), "Never");
    Frames(15);
    EXPECT_EQ(probe->activeStateName(), "Done") << "given up after three seconds";
    EXPECT_FALSE(driver->IsVisible("UITutorialArrowWidget/ArrowOut/ArrowLocal/Arrow")) << "and nothing shown";
}

TEST_F(ShippedTutorialStepsTest, ADialogWithoutASoundPlaysTheTabClickAndTheVoice) {
    Run(R"({"states": [{"name": "Talk", "actions": [
      {"class": "ShowDialog", "dialogKey": "TUTORIAL_MAIN_KITCHEN", "dialogFace": "ENGINEER", "dialogSide": "RIGHT"},
      {"class": "WaitUntilResearchPopupClosed"}]}]})");
    // The step in the graph names no sound, so both sounds come with the dialog by default. Which
    // of the nine voices is played is left open; one is enough.
    EXPECT_TRUE(Playing("ui_tab_click"));
    bool voice = false;
    for (int n = 1; n <= 9; ++n) voice = voice || Playing("voice_character_" + std::to_string(n));
    EXPECT_TRUE(voice);
    Frames(20);
    EXPECT_TRUE(driver->IsVisible("TutorialDialogMenu/Box/RightText"));
    EXPECT_EQ(driver->Sprite("TutorialDialogMenu/RightFace"), "icon_engineer_face");
    EXPECT_EQ(driver->Text("TutorialDialogMenu/Box/RightText").rfind("The farm needs a second kitchen", 0), 0u);
}

TEST_F(ShippedTutorialStepsTest, ThePopupWaitsTellSeenAndClosedApart) {
    // The waits differ in what they ask for. The evolution wait is content with a popup that is
    // closed from the start, the research wait has to see its popup open first, and the kitchen
    // wait needs the kitchen built and the popup closed again.
    Run(R"({"states": [
      {"name": "Evolution", "actions": [{"class": "WaitUntilEvolutionPopupClosed"}], "transitions": {"FINISHED": "Research"}},
      {"name": "Research", "actions": [{"class": "WaitUntilResearchPopupClosed"}], "transitions": {"FINISHED": "Crop"}},
      {"name": "Crop", "actions": [{"class": "WaitUntilCrop2Built"}], "transitions": {"FINISHED": "Done"}},
      {"name": "Done", "actions": [{"class": "WaitUntilResearchPopupClosed"}]}
    ]})");
    Frames(1);
    EXPECT_EQ(probe->activeStateName(), "Research") << "a closed evolution popup is done on the first frame";
    Frames(30);
    EXPECT_EQ(probe->activeStateName(), "Research") << "never seen open: it waits";
    auto* research = Menu<presentation::BasicMenu>(*game, "ResearchPopup");
    ASSERT_NE(research, nullptr);
    research->Show();
    Frames(20);
    EXPECT_EQ(probe->activeStateName(), "Research");
    research->Hide();
    Frames(20);
    ASSERT_EQ(probe->activeStateName(), "Crop");

    // Money for the kitchen is set by hand, as no belt is tapped here to earn it.
    game->Controller()->model->currentMoney = 1000;
    ASSERT_TRUE(TapMap(*game, eType::KITCHEN));
    // TapMap steps the game but not the probe, so these frames are where the probe gets to see the
    // open popup.
    Frames(20);
    ASSERT_TRUE(driver->Tap("CropPopup/Panel/Crop1/UpgradeButton")) << driver->lastError();
    Frames(5);
    EXPECT_EQ(game->Farms().GetModel(0)->GetCropLevel(1), 0);
    EXPECT_EQ(probe->activeStateName(), "Crop") << "built, but the popup is still open";
    ASSERT_TRUE(driver->Tap("CropPopup/Panel/CloseButton")) << driver->lastError();
    Frames(20);
    EXPECT_EQ(probe->activeStateName(), "Done");
}

}  // namespace
