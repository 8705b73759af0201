// The shipped scenes built with every area's components, as the game builds
// them: the start-up scene through the composition root (loaded, not run),
// and the map alone.
#include <gtest/gtest.h>

#include "AllComponents.h"
#include "GameBoot.h"
#include "TestSupport.h"
#include "game/DIGameProjectInstaller.h"
#include "game/audio/MusicSystem.h"
#include "screens/SplashScreen.h"
#include "kernel/assertions/AssertionSystem.h"
#include "kernel/extensions/ColorLibrary.h"
#include "presentation/assets/AssetManager.h"
#include "presentation/mvc/PooledByTypeController.h"
#include "server/account/AuthenticationSystem.h"
#include "server/calls/CallGeoIp.h"
#include "server/account/view/UserController.h"
#include "services/IronSourceSettings.h"
#include "services/VideoAdSystem.h"
#include "platform/graphics/Camera.h"
#include "platform/core/Log.h"
#include "platform/scene/WorldTransform.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "presentation/audio/AudioSystem.h"
#include "server/account/UserModel.h"
#include "world/camera/CameraMovementController.h"
#include "world/camera/CameraScalerUtil.h"
#include "world/camera/CameraZoomController.h"

namespace {

using platform::Vector3;

// The start-up scene loaded by the game's composition root, with no game server behind it.
class ShippedStartUpSceneTest : public testsupport::EngineFixture {
protected:
    // The engine comes from the base fixture and exists before this runs. The composition root is
    // only constructed here; each test calls Start itself, so it can assert the result.
    ShippedStartUpSceneTest() : boot(engine, Options()) {}
    // Sets the data folder and leaves the remaining options at their defaults. The folder is a
    // temporary one, so a test leaves nothing behind for the next.
    orchard::GameBoot::Options Options() {
        orchard::GameBoot::Options o;
        o.dataDir = folder.root();
        return o;
    }

    // Must stay declared before boot. Members are initialised in this order, and the constructor's
    // call to Options reads the folder's root; on the way out the folder in turn outlives the boot
    // that uses it.
    testsupport::TempContent folder;
    orchard::GameBoot boot;
};

TEST_F(ShippedStartUpSceneTest, TheSplashBuildsWithItsPopupsAndNoErrors) {
    ASSERT_TRUE(boot.Start());
    auto* splash = engine.Find("SplashScreen")->GetComponent<quorvanta::SplashScreen>();
    ASSERT_NE(splash, nullptr);
    EXPECT_NE(splash->loginFailPopup.Get(), nullptr);
    EXPECT_NE(splash->forceUpdatePopup.Get(), nullptr);
    // The error text is part of the scene but starts switched off, so a normal start-up shows
    // none.
    EXPECT_FALSE(engine.Find("SplashScreen")->FindChild("PopupError")->activeSelf());
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // lines that were logged.
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

// Laid out on its 1080 x 1920 canvas in the game's window and on a taller
// phone: each text and the bar of the splash has a place of its own on the
// screen, and each popup's texts and button stand on its panel.
TEST_F(ShippedStartUpSceneTest, EachTextOfTheSplashHasItsOwnPlaceAndThePopupsStandOnTheirPanels) {
    ASSERT_TRUE(boot.Start());
    auto* splash = engine.Find("SplashScreen");
    ASSERT_NE(splash, nullptr);
    // Gives an object's rectangle on the screen. A wrong path is recorded as a failure and yields
    // an empty rectangle, so the remaining parts are still checked instead of the test crashing on
    // a null object.
    auto on = [&](const std::string& path) {
        auto* object = splash->FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? platform::RectTransform::ScreenRectOf(*object) : platform::Rect{};
    };
    // The comparisons are strict, so parts that merely touch don't count as overlapping: with one
    // spanning x from 0 to 10 and the next from 10 to 20, the test 10 < 10 fails and the result is
    // false.
    auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    // Two opposite corners are enough, since both rectangles are parallel to the screen's axes.
    auto inside = [](const platform::Rect& inner, const platform::Rect& outer) {
        return outer.Contains(inner.min()) && outer.Contains(inner.max());
    };
    // PopupError is switched off at start-up but listed all the same, so that it has a free place
    // when it does appear. A text added to the splash has to be added here to be covered.
    const std::vector<std::string> parts{"Title", "ProgressBar", "DownloadingText", "EnterButton",
                                         "PopupError", "UserID", "Version"};
    // 540 x 960 has the canvas's own proportions (0.5625), while 1080 x 2340 is narrower for its
    // height (about 0.46), where anchors and scaling have to make up the difference.
    for (auto [width, height] : {std::pair{540.0f, 960.0f}, std::pair{1080.0f, 2340.0f}}) {
        platform::Screen::Current().SetSize(width, height);
        // The layout follows the new size during a frame, so the rectangles may be read only after
        // this step.
        Step();
        const platform::Rect screen{0, 0, width, height};
        for (size_t i = 0; i < parts.size(); ++i) {
            const platform::Rect a = on(parts[i]);
            // An empty rectangle at the origin could pass the inside and overlap checks below, so
            // a part without any width is caught here first.
            EXPECT_GT(a.width, 0) << parts[i];
            EXPECT_TRUE(inside(a, screen)) << parts[i] << " at " << width << "x" << height;
            // Starting at i + 1 compares each pair once and no part with itself: 7 parts give 21
            // pairs for each screen size.
            for (size_t j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(overlap(a, on(parts[j]))) << parts[i] << " / " << parts[j];
        }
        // The texts and the button are siblings of the panel, not its children, so nothing in the
        // hierarchy keeps them on it. Moving the panel means moving them too, which this check
        // enforces.
        for (std::string popup : {"LoginFailPopup", "ForceUpdatePopup"}) {
            const platform::Rect panel = on(popup + "/Panel");
            EXPECT_TRUE(inside(panel, screen)) << popup;
            for (const char* part : {"/Title", "/Description", "/AcceptButton"})
                EXPECT_TRUE(inside(on(popup + part), panel)) << popup << part;
        }
    }
    // Stands after the loop and so sees the last size, 1080 x 2340. ForceUpdatePopup is the one
    // popup whose version text is checked.
    EXPECT_TRUE(inside(on("ForceUpdatePopup/Version"), on("ForceUpdatePopup/Panel")));
}

// The start-up scene's installers bind the run's services from the objects and
// assets they name.
TEST_F(ShippedStartUpSceneTest, ItsInstallersBindTheRunsServices) {
    ASSERT_TRUE(boot.Start());
    auto& project = boot.container();
    // The service is resolved by its interface and cast to the expected class; another
    // implementation behind the interface would give null here.
    EXPECT_NE(std::dynamic_pointer_cast<kernel::AssertionSystem>(project.Resolve<kernel::IAssertionSystem>()), nullptr);
    auto colors = project.Resolve<kernel::ColorLibrary>();
    // Both bindings must lead to one object. The cast to the interface comes first because a base
    // part may lie at a different address than the whole object, and the raw pointers have to be
    // comparable.
    EXPECT_EQ(project.Resolve<kernel::IColorLibrary>().get(), static_cast<kernel::IColorLibrary*>(colors.get()));
    EXPECT_NE(colors->GetAssociatedColor("tab0"), platform::Color::White()) << "the shipped colour library";
    EXPECT_NE(std::dynamic_pointer_cast<presentation::AssetManager>(project.Resolve<presentation::IAssetProvider>()),
              nullptr);
    // Comparing addresses shows that the binding hands out the component placed in the scene and
    // not a second instance made by the container. The checks that name other children of the
    // kernel work the same way.
    EXPECT_EQ(project.Resolve<presentation::PooledByTypeController>().get(),
              engine.Find("Kernel")->FindChild("Controllers")->GetComponent<presentation::PooledByTypeController>());
    EXPECT_EQ(project.Resolve<server::UserController>().get(),
              engine.Find("Kernel")->FindChild("UserController")->GetComponent<server::UserController>());
    EXPECT_NE(std::dynamic_pointer_cast<server::AndroidAuthenticationSystem>(
                  project.Resolve<server::IAuthenticationSystem>()),
              nullptr);
    EXPECT_EQ(project.Resolve<services::VideoAdSystem>().get(),
              engine.Find("Kernel")->FindChild("VideoAds")->GetComponent<services::VideoAdSystem>());
    // Asks only whether a binding exists, without resolving it or looking at its values.
    EXPECT_TRUE(project.HasBinding<services::IronSourceSettings>());
    EXPECT_EQ(dynamic_cast<server::CallGeoIp*>(project.Resolve<server::ICallGeoIp>().get()),
              engine.Find("Kernel")->FindChild("GeoIp")->GetComponent<server::CallGeoIp>());
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

// The start-up scene places the audio system beside the kernel, so the run's
// music system plays through it.
TEST_F(ShippedStartUpSceneTest, TheAudioSystemIsBoundAndTheRunsMusicPlaysThroughIt) {
    ASSERT_TRUE(boot.Start());
    // Checked once before any sound is played, so that an error from the start-up isn't mistaken
    // for a missing clip in the same check further down.
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
    auto& project = boot.container();

    auto* audio = engine.Find("Audio")->GetComponent<presentation::AudioSystem>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(project.Resolve<presentation::AudioSystem>().get(), audio);
    auto music = project.Resolve<quorvanta::MusicSystem>();
    using C = presentation::AudioSystem::ECategory;
    // Every sound the music system names is in the library: none of them logs a missing clip.
    music->PlayMainTheme();
    // The theme and the ambient sound are left playing: the loops below stop the Fx category
    // alone, so both can still be inspected at the end.
    music->PlayAmbient();
    // Repeated so that a call which varies its clip gets many chances to reach each of them.
    // Stopping Fx after every round keeps the short sounds from piling up.
    for (int i = 0; i < 20; ++i) {
        music->PlayCropTap();
        music->PlayCharacterVoice();
        music->PlayRobotBox();
        music->PlayMoneyFall();
        music->PlayDroneTap("BLACK");
        music->PlayDroneTap("GOLD");
        audio->Stop(C::Fx);
    }
    // The list is kept by hand: a sound name added to the music system is checked only once it is
    // added here too.
    for (auto name : {quorvanta::MusicSystem::openPopup, quorvanta::MusicSystem::closePopup,
                      quorvanta::MusicSystem::click, quorvanta::MusicSystem::resourceStart,
                      quorvanta::MusicSystem::resourceFinish, quorvanta::MusicSystem::evolutionDiscover,
                      quorvanta::MusicSystem::evolutionAnimation, quorvanta::MusicSystem::evolutionComplete,
                      quorvanta::MusicSystem::prestigeAnim, quorvanta::MusicSystem::prestigeSum,
                      quorvanta::MusicSystem::arcaneAnim, quorvanta::MusicSystem::blackDronePrize,
                      quorvanta::MusicSystem::booster_bolt2, quorvanta::MusicSystem::booster_bolt4,
                      quorvanta::MusicSystem::booster_bolt50, quorvanta::MusicSystem::booster_birds,
                      quorvanta::MusicSystem::booster_ultra_qevs, quorvanta::MusicSystem::booster_time_machine,
                      quorvanta::MusicSystem::truck_go, quorvanta::MusicSystem::open_door,
                      quorvanta::MusicSystem::tutorial_construction}) {
        music->PlayUISound({}, std::string(name));
        audio->Stop(C::Fx);
    }
    music->PlayCropFail();
    // This one check covers all sounds played above, since none of the calls reports a missing
    // clip to the test directly.
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
    const auto* players = audio->GetAudioPlayers(C::Music);
    // The category may have no list of players at all or an empty one; both are ruled out before
    // front() is used.
    ASSERT_TRUE(players && !players->empty());
    ASSERT_TRUE(players->front()->clip);
    EXPECT_EQ(players->front()->clip->name(), "mirel_main_theme");
    EXPECT_TRUE(players->front()->isPlaying());
    ASSERT_TRUE(audio->GetAudioPlayers(C::Ambient)->front()->clip);
    EXPECT_EQ(audio->GetAudioPlayers(C::Ambient)->front()->clip->name(), "ambient_factory");

    // The music reads the local player's account: a running tutorial gets its theme.
    project.Resolve<server::UserModel>(quorvanta::DIGameProjectInstaller::kLocalPlayer)->isTutorialRunning = true;
    audio->Stop(C::Music);
    music->PlayRandomTheme(true);
    ASSERT_TRUE(players->front()->clip);
    EXPECT_EQ(players->front()->clip->name(), "mirel_tuto");
}

// The shipped map's camera: a swipe pans it and it stays between the map's bounds.
TEST(ShippedMapCameraTest, ASwipePansTheMapCameraWithinItsBounds) {
    // This test has no fixture and builds its own engine and log. The components must be
    // registered before the scene is loaded, since its objects are built from the registry, and
    // the log must exist by then to catch errors from loading.
    platform::Engine engine(testsupport::ContentRoot());
    platform::CapturingLogSink log;
    orchard::RegisterAllComponents(engine.registry());
    // The swipes below are given in pixels of this 540 x 960 screen. A different size would change
    // how far the same finger movement carries the camera.
    platform::Screen::Current().SetSize(540, 960);
    ASSERT_NE(engine.LoadScene("Map", platform::LoadSceneMode::Single), nullptr);
    // Counts frames, not seconds as the steps of a GameStart do.
    auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine.Step(testsupport::kFrame);
    };
    // Lets the scene's components run one frame before the camera's starting place is read, so
    // their first adjustments aren't taken for a pan.
    step(1);
    platform::GameObject* camera = engine.Find("MapCamera");
    auto* movement = camera->GetComponent<quorvanta::CameraMovementController>();
    ASSERT_NE(movement, nullptr);
    ASSERT_NE(camera->GetComponent<quorvanta::CameraZoomController>(), nullptr);
    ASSERT_NE(camera->GetComponent<quorvanta::CameraScalerUtil>(), nullptr);
    const Vector3 start = platform::WorldPosition(*camera);
    auto& input = platform::PointerInput::Current();
    // A frame passes between the press and the move so that the drag is seen as a movement from a
    // held point. The finger travels 260 pixels, and the 120 frames after its release let the
    // camera come to rest.
    input.Down({400, 480});
    step(1);
    input.Move({140, 480});  // drag the map to the left: the camera goes right
    step(60);
    input.Up({140, 480});
    step(120);
    const Vector3 end = platform::WorldPosition(*camera);
    // Asks for more than one world unit, so a small settling of the camera can't pass for a pan.
    EXPECT_GT(end.x, start.x + 1);
    // Twenty drags of 460 pixels make 9200, about 17 screen widths in the same direction, so the
    // limit is what stops the camera and not the end of the swiping.
    for (int i = 0; i < 20; ++i) {  // far beyond the last farm
        input.Down({500, 480});
        step(1);
        input.Move({40, 480});
        step(10);
        input.Up({40, 480});
        step(30);
    }
    // Measures the point on the ground under the middle of the screen rather than the camera's own
    // position, because a camera looking down at an angle stands somewhere other than where it
    // looks.
    EXPECT_LE(movement->GroundPoint(movement->ScreenCentre())->x, 70.5f) << "kept within the bounds";
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

}  // namespace
