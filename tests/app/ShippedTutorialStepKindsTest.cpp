// Every kind of step the tutorial graphs are built from, each at work in the
// shipped game scene (tutorials off): one small graph per kind runs on the
// main tutorial's object, and what it changes on the screens, the map, the
// characters, the drones, the input and selection filters and the sounds is
// read back. A step that finishes moves its graph to "Done"; the touch events
// of the input filter move it to "Unhandled" or "Handled". (The waits for the
// crop, research and evolution popups have their own cases in
// ShippedTutorialTest.cpp.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ShippedGame.h"
#include "TestSupport.h"
#include "platform/fsm/FsmActionRegistry.h"
#include "platform/fsm/StateMachine.h"
#include "platform/media/Animator.h"
#include "platform/graphics/MeshShape.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/WorldTransform.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/RectTransform.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/MenuProvider.h"
#include "presentation/audio/AudioSystem.h"
#include "screens/hud/MainMenu.h"
#include "screens/tutorial/QuorvantaTutorialController.h"
#include "screens/tutorial/TutorialScreens.h"
#include "world/characters/CharacterController.h"
#include "world/characters/CharacterSystem.h"
#include "world/drones/DroneSystem.h"
#include "world/map/MapController.h"
#include "world/map/MapSystem.h"
#include "world/map/ProductionLine.h"

namespace {

using apptest::GameStart;
using SelectKind = quorvanta::SelectController::eType;

// One started game serves the whole test. Run loads a small graph into the tutorial's own state
// machine, Frames steps the game and with it that machine, and the other helpers read back what
// the steps changed. The object and controller pointers are borrowed from the scene, so they hold
// only while the game lives.
class ShippedTutorialStepKindsTest : public apptest::ShippedGameTest {
protected:
    // The order matters: the driver needs the engine of a started game, and the tutorial is looked
    // up in the scene that game has loaded. A fatal failure here makes gtest skip the test body,
    // so the body need not ask again whether there is a controller.
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks();
        game = StartPlaying(false);
        ASSERT_TRUE(game->Controller());
        driver = std::make_unique<platform::UiTestDriver>(game->engine(), apptest::kFrame);
        owner = game->engine().Find("MainTutorial");
        tutorial = owner->GetComponent<quorvanta::QuorvantaTutorialController>();
    }
    // The game goes first because it runs on what the base fixture set up and is about to take
    // down. The borrowed pointers must not be followed after this.
    void TearDown() override {
        game.reset();
        ShippedGameTest::TearDown();
    }

    // A graph of one state holding `actions` (JSON), entered on its first frame;
    // without `onFinished` its state stays when its steps have finished.
    void Run(const std::string& actions, bool onFinished = true) {
        const std::string hold = R"([{"class": "Wait", "time": 100000}])";
        // The text carries its own trailing comma, so the transitions stay valid JSON both with it
        // and without it. Without FINISHED, a state whose steps end at once stays in Step and can
        // still answer the touch events.
        const std::string finished = onFinished ? R"("FINISHED": "Done", )" : "";
        const std::string graph = R"({"states": [
          {"name": "Step", "actions": )" + actions + R"(,
           "transitions": {)" + finished + R"("OnTouchUnhandled": "Unhandled", "OnTouchHandled": "Handled"}},
          {"name": "Done", "actions": )" + hold + R"(},
          {"name": "Unhandled", "actions": )" + hold + R"(},
          {"name": "Handled", "actions": )" + hold + R"(}]})";
        // In the tutorial's own state machine, which its steps send their events to.
        platform::StateMachine& machine = *tutorial->fsm;
        // Each call loads a new graph over the last one in the same machine, so a graph that ended
        // in Done is replaced by one that starts in Step. What earlier steps did to the screens
        // and the world stays.
        machine.SetEnabled(true);
        ASSERT_TRUE(machine.fsm().Load(graph, "probe.json", game->engine().Service<platform::FsmActionRegistry>()))
            << actions;
        machine.fsm().Start();
        // Steps that finish at once have carried the graph to Done when this frame is over, so a
        // check may read their effect without stepping further.
        Frames(1);
    }
    // The counts used below fit a frame of about a sixtieth of a second: 65 frames outlast the one
    // second fade of the shadow, and 20 or 30 give a screen time to appear or go.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game->Step(apptest::kFrame);
    }
    std::string State() const { return tutorial->fsm->fsm().activeStateName(); }
    quorvanta::MainMenu& Hud() { return *Menu<quorvanta::MainMenu>("MainMenu"); }
    template <typename T = presentation::BasicMenu>
    T* Menu(const char* name) {
        // Menus come from the game scene's container, while the input filter below comes from the
        // boot container. BasicMenu is enough for showing, hiding and asking about visibility; a
        // caller that reads a menu's own members has to name its type.
        return game->SceneContainer().Resolve<presentation::MenuProvider>()->GetMenuNow<T>(name);
    }
    bool Visible(const std::string& path) { return driver->IsVisible(path); }
    presentation::FilteredInputModule& Input() {
        return *game->boot().container().Resolve<presentation::FilteredInputModule>();
    }
    quorvanta::MapController& Map() { return *tutorial->mapSystem->mapController; }
    // Looked up afresh on each call, because a reset step builds the map again and a door kept
    // from before could be gone. There must be at least one farm, as front() of an empty container
    // is undefined.
    platform::GameObject* Door() { return Map().farms.front().doorTransform.Get(); }
    quorvanta::FarmModel& Farm() { return *game->Farms().GetModel(0); }
    quorvanta::CharacterController* Mayor() { return tutorial->characterSystem->Workers(Farm()).mayor.Get(); }
    // A clip playing in any category of the audio system.
    bool Playing(const std::string& clip) {
        auto* audio = game->engine().Find("Audio")->GetComponent<presentation::AudioSystem>();
        // Goes through the categories by number, 0 to 5, and passes over one without players. A
        // player may be missing, have no clip or hold a clip that has stopped; none of these
        // counts as playing.
        for (int c = 0; c <= 5; ++c)
            if (const auto* players = audio->GetAudioPlayers(static_cast<presentation::AudioSystem::ECategory>(c)))
                for (const auto& player : *players)
                    if (player && player->clip && player->isPlaying() && player->clip->name() == clip) return true;
        return false;
    }
    // Looks at direct children, not deeper, and gives the first with that name. A null parent ends
    // the loop before it starts and gives null, so a missing door or portal shows up as a failed
    // assertion and not as a crash.
    static platform::GameObject* ChildNamed(platform::GameObject* parent, const std::string& name) {
        for (size_t i = 0; parent && i < parent->childCount(); ++i)
            if (parent->GetChild(i)->name() == name) return parent->GetChild(i);
        return nullptr;
    }
    // False for a null object, for one with no particle system in it and for one that has stopped.
    // The checks that expect an effect therefore assert the object first, to tell a missing effect
    // from a still one.
    static bool Emitting(platform::GameObject* o) {
        auto* fx = o ? o->GetComponentInChildren<platform::ParticleSystem>() : nullptr;
        return fx && fx->isPlaying();
    }
    // Asks the selection filter itself and then clicks the belt, with no pointer and no hit test
    // in between. The result is false both when there is no belt and when the filter refuses it.
    bool TapBelt() {
        quorvanta::SelectController* belt = game->Belt();
        if (!belt || !game->Selection().IsValidSelectController(*belt)) return false;
        game->Selection().ClickSelectController(*belt);
        return true;
    }

    std::unique_ptr<GameStart> game;
    std::unique_ptr<platform::UiTestDriver> driver;
    platform::GameObject* owner = nullptr;
    quorvanta::QuorvantaTutorialController* tutorial = nullptr;
};

// One row of the table. The name is the step's class name as the registry knows it, and it also
// labels failures.
struct Kind {
    const char* name;
    // A JSON list of steps. The value [] means that no graph is run beforehand, because the check
    // builds its own, as those of FilterInput and WaitUntilPlants do.
    std::string actions;
    std::function<void()> check;  // after the graph's first frame
};

// The rows share one game and run from top to bottom, so many of them stand on what an earlier row
// left behind: HideDialog needs the dialog that ShowDialog opened, and HideShadow the shadow that
// ResetMapToLevel0 laid. Put a new row where the state it needs is there, and let its check clear
// away any screen that would cover the rows after it.
TEST_F(ShippedTutorialStepKindsTest, EachKindOfStepDoesItsWorkInTheShippedGame) {
    const Kind kinds[] = {
        // Input and selection.
        {"FilterInput", "[]",
         [&] {
             // FilterInput finishes at once, so with the FINISHED transition the graph would be in
             // Done before the tap, and Done has no transitions for the touch events.
             Run(R"([{"class": "FilterInput", "clickableObject": "Settings"}])", false);
             EXPECT_EQ(Input().clickableObject.value_or(""), "Settings");
             EXPECT_TRUE(driver->Tap("MainMenu/BottomBar/Research"));
             Frames(1);
             EXPECT_EQ(State(), "Unhandled") << "a refused tap raises OnTouchUnhandled";
             EXPECT_FALSE(Menu("ResearchPopup")->isVisible());
             // A fresh graph is needed because Unhandled has no way out, so a second tap could not
             // bring the first graph to Handled.
             Run(R"([{"class": "FilterInput", "clickableObject": "Settings"}])", false);
             EXPECT_TRUE(driver->Tap("MainMenu/BottomBar/Settings"));
             Frames(1);
             EXPECT_EQ(State(), "Handled");
             Frames(20);
             EXPECT_TRUE(Menu("SettingsPopup")->isVisible());
             Menu("SettingsPopup")->HideNow();
         }},
        {"UnfilterInput", R"([{"class": "FilterInput"}, {"class": "UnfilterInput"}])",
         [&] {
             // Tests for an unset optional, which is not the same as one that holds an empty name.
             EXPECT_FALSE(Input().clickableObject);
             EXPECT_EQ(State(), "Done");
         }},
        {"FilterSelect", R"([{"class": "FilterSelect", "type": "KITCHEN", "farmTypeIndex": 0}])",
         [&] {
             EXPECT_EQ(game->Selection().filterType(), SelectKind::KITCHEN);
             EXPECT_FALSE(TapBelt()) << "only the kitchens take taps";
         }},
        {"UnfilterSelect", R"([{"class": "UnfilterSelect"}])",
         [&] {
             EXPECT_EQ(game->Selection().filterType(), SelectKind::NONE);
             // The same belt tap that the kitchen filter refused now goes through, which shows
             // that the filter was the cause. Such taps may plant, so WaitUntilPlants counts from
             // the plants there are and not from zero.
             EXPECT_TRUE(TapBelt());
         }},
        // Tutorial screens and small popups.
        {"ShowDialog", R"([{"class": "ShowDialog", "dialogKey": "TUTORIAL_EVOLVE_INTRO", "dialogFace": "SCIENTIST", "dialogSide": "RIGHT"}])",
         [&] {
             Frames(20);
             EXPECT_TRUE(Visible("TutorialDialogMenu/Box/RightText"));
             EXPECT_FALSE(Visible("TutorialDialogMenu/Box/LeftText"));
             // rfind with position 0 can match only at the very start, so a result of 0 means that
             // the text begins with these words. Text that has them further on gives npos and
             // fails. What follows them is left open.
             EXPECT_EQ(driver->Text("TutorialDialogMenu/Box/RightText").rfind("Look at all that money!", 0), 0u);
             EXPECT_EQ(driver->Sprite("TutorialDialogMenu/RightFace"), "icon_scientific_face");
         }},
        {"HideDialog", R"([{"class": "HideDialog"}])", [&] {
             Frames(20);
             EXPECT_FALSE(Visible("TutorialDialogMenu/Box"));
         }},
        {"ShowGoal", R"([{"class": "ShowGoal", "titleKey": "TUTORIAL_GOAL_KITCHEN"}])",
         [&] {
             Frames(20);
             EXPECT_TRUE(Visible("TutorialGoalMenu/Panel"));
             EXPECT_EQ(driver->Text("TutorialGoalMenu/Panel/Title"), "Save up for a kitchen");
         }},
        {"HideGoal", R"([{"class": "HideGoal"}])", [&] {
             Frames(20);
             EXPECT_FALSE(Visible("TutorialGoalMenu/Panel"));
         }},
        {"ShowPopup", R"([{"class": "ShowPopup", "titleKey": "UI_PRESTIGE_TUTORIAL_TITLE", "descriptionKey": "UI_PRESTIGE_TUTORIAL_DESC"}])",
         [&] {
             Frames(20);
             EXPECT_TRUE(Menu("LabelPopup")->isVisible());
             EXPECT_EQ(driver->Text("LabelPopup/Title"), "Infinity seeds");
             EXPECT_EQ(driver->Text("LabelPopup/Description").rfind("Each infinity seed adds", 0), 0u);
             EXPECT_TRUE(driver->Tap("LabelPopup/AcceptButton"));
             Frames(20);
             EXPECT_FALSE(Menu("LabelPopup")->isVisible());
         }},
        {"ShowTutorialLoadingScreen", R"([{"class": "ShowTutorialLoadingScreen"}])",
         [&] {
             // Read straight after the first frame, before the 30 frames for the screen, since a
             // clip that has run out no longer counts as playing.
             EXPECT_TRUE(Playing("construction_factory"));
             Frames(30);
             EXPECT_TRUE(Visible("TutorialLoadingScreen/Title"));
             EXPECT_EQ(driver->Text("TutorialLoadingScreen/Title"), "Building your farm...");
         }},
        {"HideTutorialLoadingScreen", R"([{"class": "HideTutorialLoadingScreen"}])", [&] {
             Frames(30);
             EXPECT_FALSE(Visible("TutorialLoadingScreen"));
         }},
        {"ShowPrestigeScreen", R"([{"class": "ShowPrestigeScreen"}])",
         [&] {
             Frames(30);
             EXPECT_TRUE(Menu("PrestigeLoadingScreen")->isVisible());
             // No hiding step follows for this screen, unlike the tutorial's loading screen, so
             // the check puts it away itself.
             Menu("PrestigeLoadingScreen")->HideNow();
         }},
        {"ShowNotificationPermissionPopup", R"([{"class": "ShowNotificationPermissionPopup"}])",
         [&] {
             const auto before = driver->VisibleElements();
             Frames(10);
             EXPECT_EQ(State(), "Done");
             EXPECT_EQ(driver->VisibleElements(), before) << "it shows nothing";
         }},
        {"ShowUITutorialArrow", R"([{"class": "ShowUITutorialArrow", "targetTransformName": "Research", "arrowAngle": 45}])",
         [&] {
             Frames(10);
             EXPECT_EQ(State(), "Done");
             EXPECT_TRUE(Visible("UITutorialArrowWidget/ArrowOut/ArrowLocal/Arrow"));
             EXPECT_FLOAT_EQ(Menu<quorvanta::UITutorialArrowWidget>("UITutorialArrowWidget")->arrowAngle(), 45);
             // The shipped graphs' HUD targets: the first farm's tab and the prestige button, not a popup's of that name.
             for (const char* hud : {"Tab0", "Prestige"}) {
                 // Runs further graphs from inside the check, one for each name; the raw string is
                 // split around the name. No arrowAngle is given, so just the place is compared.
                 Run(std::string(R"([{"class": "ShowUITutorialArrow", "targetTransformName": ")") + hud + R"("}])");
                 Frames(10);
                 auto* arrow = Menu<quorvanta::UITutorialArrowWidget>("UITutorialArrowWidget");
                 // The full path pins the element to the HUD: a name that starts with T is looked
                 // up under Farms, giving MainMenu/Farms/Tab0, and the other under BottomBar,
                 // giving MainMenu/BottomBar/Prestige. The arrow has to meet the origin of its
                 // frame to within one unit on each axis.
                 const auto at = platform::RectTransform::FrameOf(*driver->Find(std::string("MainMenu/") +
                                                                                (hud[0] == 'T' ? "Farms/" : "BottomBar/") + hud))
                                     .origin;
                 const auto arrowAt = platform::RectTransform::FrameOf(*arrow->arrowOutTransform->gameObject()).origin;
                 EXPECT_NEAR(arrowAt.x, at.x, 1) << hud;
                 EXPECT_NEAR(arrowAt.y, at.y, 1) << hud;
             }
         }},
        {"HideUITutorialArrows", R"([{"class": "HideUITutorialArrows"}])", [&] {
             Frames(10);
             EXPECT_FALSE(Visible("UITutorialArrowWidget/ArrowOut/ArrowLocal/Arrow"));
         }},
        // The HUD.
        {"DisableTopMainMenuUI", R"([{"class": "DisableTopMainMenuUI"}])", [&] { EXPECT_FALSE(Visible("MainMenu/TopButtons")); }},
        {"EnableTopMainMenuUI", R"([{"class": "EnableTopMainMenuUI"}])", [&] { EXPECT_TRUE(Visible("MainMenu/TopButtons")); }},
        {"DisableBottomMainMenuUI", R"([{"class": "DisableBottomMainMenuUI"}])", [&] { EXPECT_FALSE(Visible("MainMenu/BottomBar")); }},
        {"EnbleBottomMainMenuUI", R"([{"class": "EnbleBottomMainMenuUI"}])", [&] { EXPECT_TRUE(Visible("MainMenu/BottomBar")); }},
        {"ShowPlantsSelectorFx", R"([{"class": "ShowPlantsSelectorFx"}])",
         [&] {
             ASSERT_NE(Hud().plantsSelectorFx.Get(), nullptr) << "the HUD has its effect";
             EXPECT_TRUE(Hud().plantsSelectorFx->isPlaying());
         }},
        {"HidePlantsSelectorFx", R"([{"class": "HidePlantsSelectorFx"}])", [&] { EXPECT_FALSE(Hud().plantsSelectorFx->isPlaying()); }},
        {"ShowTapTheScreen", R"([{"class": "ShowTapTheScreen"}])",
         [&] {
             EXPECT_TRUE(Visible("MainMenu/TapScreen"));
             platform::GameObject* fx = ChildNamed(Door(), "FX_TapShutter");
             ASSERT_NE(fx, nullptr) << "the shutter effect under the first farm's door";
             EXPECT_TRUE(fx->activeSelf());
             EXPECT_NEAR(fx->transform.localPosition.y, 2.67f, 1e-4);
         }},
        {"HideTapTheScreen", R"([{"class": "HideTapTheScreen"}])",
         [&] {
             EXPECT_FALSE(Visible("MainMenu/TapScreen"));
             // The effect is switched off but stays under the door, and the check relies on that
             // when it follows the pointer.
             EXPECT_FALSE(ChildNamed(Door(), "FX_TapShutter")->activeSelf());
         }},
        // The world.
        {"ShowTutorialArrow", R"([{"class": "ShowTutorialArrow", "arrowPosition": [-60, 3, 2]}])",
         [&] {
             ASSERT_EQ(game->Controller()->tutorialArrows.size(), 1u);
             EXPECT_EQ(game->Controller()->tutorialArrows[0]->name(), "ob_flecha");
             EXPECT_FLOAT_EQ(platform::WorldPosition(*game->Controller()->tutorialArrows[0]).x, -60);
         }},
        {"HideTutorialArrows", R"([{"class": "HideTutorialArrows"}])", [&] { EXPECT_TRUE(game->Controller()->tutorialArrows.empty()); }},
        {"ShowTargetCropFx", R"([{"class": "ShowTargetCropFx"}])", [&] { EXPECT_TRUE(Map().targetCropFx->isPlaying()); }},
        {"HideTargetCropFx", R"([{"class": "HideTargetCropFx"}])", [&] { EXPECT_FALSE(Map().targetCropFx->isPlaying()); }},
        {"DisableCropDialogs", R"([{"class": "DisableCropDialogs"}])",
         [&] {
             // Counts the bubbles seen, because a loop over no crops, or over crops with no
             // bubble, would pass without checking anything.
             int dialogs = 0;
             for (auto* crop : game->engine().FindObjectsOfType<quorvanta::EmptyCropController>()) {
                 if (auto* bubble = crop->dialogObject.Get()) {
                     ++dialogs;
                     EXPECT_FALSE(bubble->activeSelf());
                 }
             }
             EXPECT_GT(dialogs, 0) << "the first farm has empty kitchen slots";
         }},
        {"EnableCropDialogs", R"([{"class": "EnableCropDialogs"}])",
         [&] {
             for (auto* crop : game->engine().FindObjectsOfType<quorvanta::EmptyCropController>()) {
                 if (auto* bubble = crop->dialogObject.Get()) {
                     EXPECT_TRUE(bubble->activeSelf());
                 }
             }
         }},
        {"PauseDrones", R"([{"class": "PauseDrones"}])", [&] { EXPECT_TRUE(tutorial->droneSystem->isPaused()); }},
        {"ResumeDrones", R"([{"class": "ResumeDrones"}])", [&] { EXPECT_FALSE(tutorial->droneSystem->isPaused()); }},
        {"OpenStargate", R"([{"class": "OpenStargate"}])",
         [&] {
             platform::GameObject* fx = ChildNamed(Map().stargateTransform.Get(), "FX_OpenPortal");
             ASSERT_NE(fx, nullptr) << "the opening effect at the portal";
             EXPECT_TRUE(Emitting(fx));
         }},
        {"RefreshStargateParticles", R"([{"class": "RefreshStargateParticles"}])",
         [&] {
             // Both halves count: the idle glow is there and emits, and the opening effect that
             // OpenStargate left at the portal is gone.
             platform::GameObject* glow = ChildNamed(Map().stargateTransform.Get(), "FX_IdlePortal");
             ASSERT_NE(glow, nullptr) << "the portal's particles rebuilt";
             EXPECT_TRUE(Emitting(glow));
             EXPECT_EQ(ChildNamed(Map().stargateTransform.Get(), "FX_OpenPortal"), nullptr);
         }},
        {"PlayPooledParticle", R"([{"class": "PlayPooledParticle", "particleName": "FX_ChargeEvolution", "worldPosition": [70, 1.5, 10]}])",
         [&] {
             platform::GameObject* fx = game->engine().Find("FX_ChargeEvolution");
             ASSERT_NE(fx, nullptr);
             EXPECT_TRUE(Emitting(fx));
             EXPECT_FLOAT_EQ(platform::WorldPosition(*fx).x, 70);
         }},
        {"StopPooledParticle", R"([{"class": "StopPooledParticle", "particleName": "FX_ChargeEvolution"}])",
         [&] { EXPECT_FALSE(Emitting(game->engine().Find("FX_ChargeEvolution"))); }},
        {"PlayMayorAnimation", R"([{"class": "PlayMayorAnimation", "animationKey": "Talk"}])",
         [&] {
             ASSERT_NE(Mayor(), nullptr);
             EXPECT_EQ(Mayor()->animator->GetCurrentStateName(0), "Talk");
         }},
        {"PlayMayorMovementAnimation", R"([{"class": "PlayMayorMovementAnimation", "animationKey": "Walk"}])",
         [&] {
             // This animator sits on the parent of the mayor's tutorial spot and moves the spot,
             // so it is not the mayor's own, which PlayMayorAnimation drives.
             auto* path = Map().mayorTutorialTransform->parent()->GetComponent<platform::Animator>();
             ASSERT_NE(path, nullptr) << "the tutorial spot moves along an animated path";
             EXPECT_EQ(path->GetCurrentStateName(0), "Walk");
             // Read before any further frame: the time is still 0 in the frame that starts the
             // clip, and later frames would move it on.
             EXPECT_FLOAT_EQ(path->GetNormalizedTime(0), 0);
         }},
        {"ResetMapToLevel0", R"([{"class": "ResetMapToLevel0"}])",
         [&] {
             // This reset also sets the ground for later rows: the shadow that HideShadow fades
             // and the mayor at the tutorial spot that ResetMapToLevel1 clears away both come from
             // here.
             EXPECT_EQ(Farm().dynamicModel->level, 0);
             EXPECT_DOUBLE_EQ(game->Money(), 100) << "the farm starts again";
             ASSERT_EQ(Map().mayorTutorialTransform->childCount(), 1u) << "its mayor at the tutorial spot";
             EXPECT_EQ(Map().mayorTutorialTransform->GetChild(0), Mayor()->gameObject());
             EXPECT_NE(game->engine().Find("shadow_tutorial"), nullptr) << "the tutorial's shadow over the map";
             EXPECT_NE(ChildNamed(Door(), "ob_shutter"), nullptr);
         }},
        {"AnimateOpenDoor", R"([{"class": "AnimateOpenDoor"}])",
         [&] {
             auto* animator = Door()->GetComponentInChildren<platform::Animator>();
             ASSERT_NE(animator, nullptr);
             EXPECT_TRUE(animator->enabled());
             EXPECT_TRUE(Playing("open_door"));
         }},
        {"HideShadow", R"([{"class": "HideShadow"}])",
         [&] {
             auto* shadow = game->engine().Find("shadow_tutorial")->GetComponentInChildren<platform::MeshShape>();
             ASSERT_NE(shadow, nullptr);
             // The fade needs a start above 0, or the zero after 65 frames would prove nothing. At
             // about sixty frames a second, 65 frames are a little more than one second.
             EXPECT_GT(shadow->color.a, 0);
             Frames(65);
             EXPECT_FLOAT_EQ(shadow->color.a, 0) << "faded out over a second";
         }},
        {"CreateMayorsForEndPrestige", R"([{"class": "CreateMayorsForEndPrestige"}])",
         [&] {
             ASSERT_EQ(Map().mayorTutorialPrestigeTransform->childCount(), 1u);
             platform::GameObject* mayor = Map().mayorTutorialPrestigeTransform->GetChild(0);
             EXPECT_EQ(mayor->name(), "Mayor");
             EXPECT_EQ(mayor->GetComponentInChildren<platform::Animator>()->GetCurrentStateName(0), "Prestige");
             EXPECT_EQ(mayor->GetComponent<quorvanta::CharacterController>()->targetSpot.Get(),
                       Map().mayorTutorialPrestigeTransform.Get());
         }},
        {"ResetMapToLevel1", R"([{"class": "ResetMapToLevel1"}])",
         [&] {
             EXPECT_EQ(Map().mayorTutorialTransform->childCount(), 0u);
             EXPECT_EQ(Map().mayorTutorialPrestigeTransform->childCount(), 0u);
             EXPECT_NE(game->Belt(), nullptr) << "the map built again from the farms";
             // The two spots are empty after the first frame, while the farm's own mayor is given
             // 30 more frames to be in place.
             Frames(30);
             ASSERT_NE(Mayor(), nullptr) << "the farm's own mayor again";
             EXPECT_TRUE(Mayor()->gameObject()->activeInHierarchy());
         }},
        // Sound.
        {"PlaySound", R"([{"class": "PlaySound", "soundName": "ui_win_resource", "category": "Fx"}])",
         [&] { EXPECT_TRUE(Playing("ui_win_resource")); }},
        // The end of the main tutorial.
        {"MainFinishTutorial",
         R"([{"class": "DisableBottomMainMenuUI"}, {"class": "PauseDrones"}, {"class": "FilterInput"},
             {"class": "FilterSelect", "type": "INVALID", "farmTypeIndex": 0},
             {"class": "ShowDialog", "dialogKey": "TUTORIAL_MAIN_WELCOME"}, {"class": "MainFinishTutorial"}])",
         [&] {
             // The steps ahead of the last one switch off the bar, pause the drones, set both
             // filters and open a dialog, so each check below shows something the finishing step
             // has undone. The frames let the dialog close.
             Frames(20);
             EXPECT_TRUE(Visible("MainMenu/BottomBar"));
             EXPECT_FALSE(Input().clickableObject);
             EXPECT_EQ(game->Selection().filterType(), SelectKind::NONE);
             EXPECT_FALSE(Visible("TutorialDialogMenu/Box"));
             EXPECT_FALSE(tutorial->droneSystem->isPaused());
         }},
        // Waiting steps.
        {"WaitUntilPlants", "[]", [&] {
             // Earlier rows have tapped the belt, so the target is counted from the present
             // plants, cut down to a whole number: with 7 plants it is 7 + 3 = 10.
             const int target = static_cast<int>(Farm().plants()) + 3;
             Run(R"([{"class": "WaitUntilPlants", "targetPlants": )" + std::to_string(target) + "}]");
             Frames(5);
             EXPECT_EQ(State(), "Step");
             ASSERT_TRUE(TapBelt());
             Frames(2);
             EXPECT_GT(driver->SliderValue("TutorialGoalMenu/Panel/Bar"), 0);
             EXPECT_EQ(State(), "Step");
             // One tap has to leave the wait unfinished, and at most three more must reach the
             // target. The loop stops as soon as the state changes; the result of TapBelt is not
             // looked at because the state decides.
             for (int i = 0; i < 3 && State() == "Step"; ++i) {
                 TapBelt();
                 Frames(2);
             }
             EXPECT_EQ(State(), "Done") << "the plants reached " << target;
         }},
        {"WaitUntilShippingDepotPopupClosed", R"([{"class": "WaitUntilShippingDepotPopupClosed"}])",
         [&] {
             Frames(30);
             EXPECT_EQ(State(), "Step") << "never seen open";
             auto* depot = Menu("ShippingDepotPopup");
             depot->SetModel(&Farm());
             depot->Show();
             Frames(20);
             EXPECT_EQ(State(), "Step");
             // Seen open and then closed is what ends the wait; the 30 frames at the start showed
             // that closed alone does not.
             depot->Hide();
             Frames(20);
             EXPECT_EQ(State(), "Done");
         }},
        {"WaitUntilEvolved", R"([{"class": "WaitUntilEvolved"}])",
         [&] {
             Frames(10);
             EXPECT_EQ(State(), "Step");
             game->Controller()->isEnabled = false;  // a transition holds the game
             Frames(10);
             EXPECT_EQ(State(), "Step");
             game->Controller()->isEnabled = true;
             Frames(2);
             EXPECT_EQ(State(), "Done");
         }},
        {"WaitUntilPrestige", R"([{"class": "WaitUntilPrestige"}])",
         [&] {
             Frames(10);
             EXPECT_EQ(State(), "Step") << "the game loop was never seen held";
             game->Controller()->isEnabled = false;
             // These frames let the step notice that the loop is held. Without them the switch off
             // and on would fall between two frames and go unseen.
             Frames(3);
             game->Controller()->isEnabled = true;
             Frames(2);
             EXPECT_EQ(State(), "Done");
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Stops the whole test when a name is not registered, as this assertion stands in the test
        // body. A fatal assertion inside a check ends that check alone, and the next row still
        // runs.
        ASSERT_TRUE(game->engine().Service<platform::FsmActionRegistry>().Contains(kind.name));
        if (kind.actions != "[]") Run(kind.actions);
        kind.check();
    }
}

}  // namespace
