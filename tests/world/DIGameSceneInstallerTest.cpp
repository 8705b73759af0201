/*
 * Checks that a game scene's container, layered on the run's container, wires one GameController
 * to the right systems, and that the wired game then runs. The first fixture fills `project` and
 * creates the scene's components; a test then sets the installer's controller, installs into
 * `scene`, injects the controller and starts the container, in that order. The second fixture does
 * all of this in its constructor, adds input and audio, and enables the controller, so its test
 * starts with a running game and can follow a prestige transition through time.
 */
#include "world/DIGameSceneInstaller.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "game/DIGameProjectInstaller.h"
#include "game/audio/MusicSystem.h"
#include "game/calls/GameCalls.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameStaticModel.h"
#include "game/save/SaveSystem.h"
#include "game/screens/HeadlessGameScreens.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/Content.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "presentation/FilteredInputModule.h"
#include "presentation/audio/AudioSystem.h"
#include "world/GameWorld.h"
#include "world/IdleEventWorldEvents.h"
#include "world/MusicWorldSounds.h"
#include "world/characters/CharacterSystem.h"
#include "world/drones/DroneSystem.h"
#include "world/map/MapSystem.h"
#include "world/selection/SelectSystem.h"
#include "world/transitions/TransitionSequences.h"

using namespace quorvanta;

namespace {

// The run's container, as the composition root builds it, and a game scene's container below it.
class DIGameSceneInstallerTest : public ::testing::Test {
protected:
    // The data folder is set before the installer runs, and the json, preference, text, analytics
    // and user bindings are added before project.Start(). A test's own project-level binding, such
    // as its screens, comes later still, but before the scene installer runs.
    DIGameSceneInstallerTest() {
        DIGameProjectInstaller game;
        game.dataFolder = folder.root();
        game.InstallBindings(project);
        project.BindInstance<kernel::IJsonSystem>(std::make_shared<kernel::JsonSystem>());
        project.BindInstance<platform::IPreferenceStore>(std::make_shared<platform::MemoryPreferenceStore>());
        project.BindInstance<platform::ITextResources>(std::make_shared<platform::MemoryTextResources>());
        project.BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
        project.BindInstance(std::make_shared<server::UserModel>(), "localplayer");
        auto* gameScene = engine.CreateScene("Game");
        gameScene->CreateRoot("SaveSystem")->AddComponent<SaveSystem>();
        controller = gameScene->CreateRoot("GameController")->AddComponent<GameController>();
        installer = gameScene->CreateRoot("GameScene")->AddComponent<DIGameSceneInstaller>();
        project.Start();
    }

    platform::Engine engine;
    testsupport::TempContent folder;
    kernel::DiContainer project;
    // Declared after `project`, whose address it takes, so it is also destroyed first.
    kernel::DiContainer scene{&project, "Game"};
    GameController* controller = nullptr;
    DIGameSceneInstaller* installer = nullptr;
};

}  // namespace

TEST_F(DIGameSceneInstallerTest, TheControllerDrivesTheScenesOneSystemOfEachKind) {
    // The controller has to be set first: InstallBindings without one logs an error and binds
    // nothing, as the next test shows.
    installer->gameController = controller;
    installer->InstallBindings(scene);
    scene.Inject(*controller);  // as the composition root injects the scene's components
    scene.Start();

    EXPECT_EQ(scene.Resolve<GameController>().get(), controller);
    const GameController::Collaborators& c = controller->collaborators();
    EXPECT_EQ(c.farmSystem, scene.Resolve<FarmSystem>().get());
    EXPECT_EQ(c.farmSystem, scene.Resolve<FarmSystem>().get()) << "one farm system";
    EXPECT_EQ(c.world, scene.Resolve<IGameWorld>().get());
    // The cast picks the interface part of the object, so both sides are the same pointer type and
    // address.
    EXPECT_EQ(c.world, static_cast<IGameWorld*>(scene.Resolve<GameWorld>().get()));
    EXPECT_EQ(c.characterSystem, static_cast<IGameFrameSystem*>(scene.Resolve<CharacterSystem>().get()));
    EXPECT_EQ(c.droneSystem, static_cast<IGameFrameSystem*>(scene.Resolve<DroneSystem>().get()));
    // From here the music, live events, save and models are looked up in `project`: they belong to
    // the run and not to the scene.
    EXPECT_EQ(c.musicSystem, static_cast<IGameFrameSystem*>(project.Resolve<MusicSystem>().get()));
    EXPECT_EQ(c.idleEventSystem, static_cast<IIdleEventSystem*>(project.Resolve<IdleEventSystem>().get()));
    EXPECT_EQ(c.saveSystem, static_cast<IGameSaveSystem*>(project.Resolve<SaveSystem>().get()));
    EXPECT_EQ(c.gameDynamicModel, project.Resolve<GameDynamicModel>("localplayer").get());
    EXPECT_EQ(c.gameStaticModel, project.Resolve<GameStaticModel>().get());
    ASSERT_NE(dynamic_cast<HeadlessGameScreens*>(c.screens), nullptr) << "no screens yet: the headless stand-in";
    auto boost = scene.Resolve<CallConsumeBoost>();
    // `boost` is still held here, so a second call object cannot happen to reuse its address and
    // look equal.
    EXPECT_NE(boost, scene.Resolve<CallConsumeBoost>()) << "a new call at every request";
    EXPECT_EQ(boost->command(), "/User/ConsumeBoost");
    EXPECT_EQ(scene.Resolve<CallDroneKill>()->command(), "/User/DroneKill");
    EXPECT_TRUE(scene.Resolve<ISelectionFilter>() == scene.Resolve<SelectSystem>()) << "one selection";
    EXPECT_NE(dynamic_cast<IdleEventWorldEvents*>(scene.Resolve<IWorldEvents>().get()), nullptr);
    EXPECT_NE(dynamic_cast<MusicWorldSounds*>(scene.Resolve<IWorldSounds>().get()), nullptr);
    EXPECT_EQ(c.screens->GetMainMenu(), nullptr);
    EXPECT_FALSE(c.screens->IsPopupOpen());

    // The game starts on the starter save with the headless screens and no map.
    auto data = platform::Content::ReadText(testsupport::ContentRoot(), "gamedata/GameData.json");
    ASSERT_TRUE(data);
    // The controller was given this same model object above, so data applied after the wiring
    // still reaches it; it is in place before Enable().
    ASSERT_TRUE(project.Resolve<GameStaticModel>()->Apply(*project.Resolve<kernel::IJsonSystem>(), *data));
    controller->Enable();
    ASSERT_TRUE(controller->model);
    EXPECT_FALSE(controller->hasMapController);
    EXPECT_EQ(c.farmSystem->modelManager.models.size(), 1u);
    // No expectation follows: the frame only has to run through without a map.
    controller->UpdateGame(0.1f);
}

TEST_F(DIGameSceneInstallerTest, ScreensTheContainerBindsAreKeptAndAnInstallerWithoutControllerBindsNothing) {
    auto screens = std::make_shared<HeadlessGameScreens>();
    // Bound before the installer runs, so that it finds these screens and keeps them. The default
    // would be a HeadlessGameScreens too, so only the address tells the two apart.
    project.BindInstance<IGameScreens>(screens);
    installer->gameController = controller;
    installer->InstallBindings(scene);
    scene.Inject(*controller);  // as the composition root injects the scene's components
    scene.Start();
    EXPECT_EQ(controller->collaborators().screens, screens.get());

    kernel::DiContainer other(&project, "Other");
    auto* lone = engine.GetActiveScene()->CreateRoot("Lone")->AddComponent<DIGameSceneInstaller>();
    // The sink is made just before the call, so the list holds the errors of this one install.
    platform::CapturingLogSink log;
    lone->InstallBindings(other);
    EXPECT_EQ(log.Lines(platform::LogLevel::Error),
              std::vector<std::string>{"#DI# DIGameSceneInstaller on 'Lone' has no gameController"});
    EXPECT_FALSE(other.HasBinding<FarmSystem>());
}

namespace {

// The wired game scene with the start-up scene's input module and an audio system.
class GameSceneTransitionsTest : public DIGameSceneInstallerTest {
protected:
    GameSceneTransitionsTest() {
        auto* kernelObject = engine.GetActiveScene()->CreateRoot("Kernel");
        input = kernelObject->AddComponent<presentation::FilteredInputModule>();
        audio = kernelObject->AddComponent<presentation::AudioSystem>();
        using C = presentation::AudioSystem::ECategory;
        audio->categoriesSetup = {{C::Fx, 1}, {C::Music, 1}, {C::Ambient, 1}};
        audio->Initialize();
        // The base constructor has already started `project`; these two bindings come after that
        // but still ahead of InstallBindings and the scene's start.
        project.Bind<presentation::FilteredInputModule>().FromInstance(input).AsSingle();
        project.Bind<presentation::AudioSystem>().FromInstance(audio).AsSingle();
        installer->gameController = controller;
        installer->InstallBindings(scene);
        scene.Inject(*controller);  // as the composition root injects the scene's components
        scene.Start();
        auto data = platform::Content::ReadText(testsupport::ContentRoot(), "gamedata/GameData.json");
        // ASSERT_* returns from its function and cannot be used in a constructor, hence EXPECT;
        // the && keeps a failed read from being dereferenced.
        EXPECT_TRUE(data && project.Resolve<GameStaticModel>()->Apply(*project.Resolve<kernel::IJsonSystem>(), *data));
        controller->Enable();
    }
    void Step(double seconds) {
        // Rounds to whole frames: 9.8 seconds over the float 1/60 is a hair under 588, and plain
        // truncation would give 587.
        for (int i = 0; i < static_cast<int>(seconds / testsupport::kFrame + 0.5); ++i) engine.Step(testsupport::kFrame);
    }
    float MusicVolume() const { return audio->GetVolume(presentation::AudioSystem::ECategory::Music); }

    presentation::FilteredInputModule* input = nullptr;
    presentation::AudioSystem* audio = nullptr;
};

}  // namespace

TEST_F(GameSceneTransitionsTest, APrestigeBlocksTheGameAndGivesItBackAtItsEnd) {
    ASSERT_NE(dynamic_cast<TransitionSequences*>(controller->collaborators().transitions), nullptr);
    auto selection = scene.Resolve<SelectSystem>();
    auto preferences = project.Resolve<platform::IPreferenceStore>();
    Step(1);
    ASSERT_TRUE(controller->isEnabled);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);

    controller->ShowPrestigeLoading(5, 10, false);
    EXPECT_FALSE(controller->isEnabled);
    EXPECT_EQ(input->clickableObject, std::optional<std::string>(TransitionSequences::kNoObject));
    EXPECT_EQ(selection->filterType(), SelectController::eType::INVALID);
    // These 588 frames end 0.2 seconds short of the 10, and the 24 frames stepped further down end
    // 0.2 seconds past them, so the end is bracketed closely.
    Step(9.8);  // the prestige plays 10 seconds of game time
    EXPECT_FALSE(controller->isEnabled) << "still playing";
    EXPECT_TRUE(input->isFilterEnabled());
    EXPECT_FLOAT_EQ(MusicVolume(), 0) << "the music is silent while it plays";
    // The fallback is true, so this fails only if false was stored for the key.
    EXPECT_TRUE(preferences->GetBool(std::string(MusicSystem::KEY_IS_MUSIC_ENABLED), true))
        << "a passing silence leaves the player's switch alone";

    Step(0.4);
    EXPECT_TRUE(controller->isEnabled);
    EXPECT_FALSE(input->clickableObject.has_value());
    EXPECT_EQ(selection->filterType(), SelectController::eType::NONE);
    Step(1.2);
    EXPECT_FLOAT_EQ(MusicVolume(), 1) << "the music comes back";
}
