/*
 * Opens the SDL backend on a virtual X display and checks what it draws, largely by reading pixels
 * back, and what it makes of window events. A test pushes SDL events where it needs input, then
 * runs frames in the order pump, engine step, render, so an event pushed before a frame shows in
 * that frame's state and pixels. The X server is shared by the whole suite, while the engine, the
 * window scene and the backend are set up anew for each test.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "PngReader.h"
#include "TestSupport.h"
#include "XvfbServer.h"
#include "platform/core/PlatformComponents.h"
#include "platform/gui/ImmediateGuiPass.h"
#include "platform/device/LocalAdMediation.h"
#include "platform/media/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"

using namespace platform;
using testsupport::PixelAt;

namespace {

// A file that cannot be opened gives an empty text and no error here.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The test scene (content/WindowScene.json) in the default 540 x 960 window:
// a blue top bar 120 high, an orange shop button 240 x 90 standing 40 above
// the bottom edge, and a red box, a grey cylinder and a green ground below a sky.
constexpr uint32_t kTopBar = 0x1F3A93, kShopButton = 0xF39C12;
// Pixel rows count from the top, so the bar covers rows 0 to 119 and row 100 is still on it.
constexpr int kBarX = 500, kBarY = 100;        // on the bar, clear of its text
// The button covers rows 830 to 920 (960 - 40 - 90 and 960 - 40) and, centred on x 270, columns
// 150 to 390. This point is 20 pixels in from its lower right corner.
constexpr int kButtonX = 370, kButtonY = 900;  // on the button, clear of its text
// The middle of the button, where clicks are sent: (830 + 920) / 2 = 875. Colours are read at the
// other point, because the label may cover this one.
constexpr int kShopCentreX = 270, kShopCentreY = 875;

class SdlBackendTest : public testsupport::EngineFixture {
protected:
    static void SetUpTestSuite() {
        xvfb_ = new sdltest::XvfbServer;
        // The result is only stored here; SetUp reports it for each test, after it has dealt with
        // a machine that has no Xvfb at all.
        started_ = xvfb_->Start();
    }
    static void TearDownTestSuite() {
        delete xvfb_;
        xvfb_ = nullptr;
    }
    // A skip or a failed ASSERT here makes GoogleTest leave out the test's body, so each test can
    // count on a loaded scene and an open window. The component types must be registered before
    // the scene that names them is loaded.
    void SetUp() override {
        if (!sdltest::XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(started_) << "Xvfb did not start";
        RegisterPlatformComponents(engine.registry());
        ASSERT_NE(engine.LoadSceneFromText("Window", ReadFile(ORCHARD_WINDOW_SCENE), LoadSceneMode::Single), nullptr);
        ASSERT_TRUE(backend.Open(engine));
    }
    // One frame as the game loop runs it.
    void Frame() {
        backend.PumpEvents();
        Step();
        backend.Render();
    }
    // SDL copies the event into its queue, so passing a local is fine. A result of 1 means queued,
    // 0 that an event filter dropped it, and a negative value an error.
    static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // No motion event is sent first, so the position of the click travels in this event alone.
    static void PushButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    // Only the press is sent, never a release. The zeroed event leaves the repeat field at 0, so
    // each call reads as a fresh press and not as auto-repeat.
    static void PushKey(SDL_Keycode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        Push(e);
    }

    static inline sdltest::XvfbServer* xvfb_ = nullptr;
    static inline bool started_ = false;
    // A member of the derived class, so it is destroyed before the base fixture, whose engine it
    // was opened on.
    SdlBackend backend;
};

// Walks four bytes per pixel and ignores alpha; an empty image counts as 0. The matcher is a plain
// function pointer, so only lambdas without captures can be passed.
size_t CountPixels(const RgbaImage& image, bool (*match)(int r, int g, int b)) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        if (match(image.pixels[i], image.pixels[i + 1], image.pixels[i + 2])) ++n;
    return n;
}

}  // namespace

TEST_F(SdlBackendTest, DrawsTheWorldThroughTheCameraAndTheUiOverIt) {
    // Checked before the first frame: opening the window alone must already have set the screen's
    // size.
    EXPECT_EQ(Screen::Current().size(), (Vector2{540, 960}));
    Frame();
    // The box, the cylinder and the ground.
    EXPECT_EQ(backend.shapesDrawn(), 3);
    EXPECT_EQ(backend.graphicsDrawn(), 4);  // two panels, two labels
    RgbaImage frame = backend.ReadFrame();
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    EXPECT_EQ(PixelAt(frame, kBarX, kBarY), kTopBar);
    EXPECT_EQ(PixelAt(frame, kButtonX, kButtonY), kShopButton);
    // World colours are matched by their dominant channel, while the flat UI panels are compared
    // exactly. The orange button (243, 156, 18) does not count as red because its green is above
    // 70, nor as ground because its red exceeds its green.
    EXPECT_GT(CountPixels(frame, [](int r, int g, int b) { return r > 120 && g < 70 && b < 70; }), 2000u) << "red box";
    EXPECT_GT(CountPixels(frame, [](int r, int g, int b) { return g > r + 20 && g > b + 20; }), 50000u) << "ground";
    EXPECT_GT(CountPixels(frame, [](int r, int g, int b) { return b > r + 40 && b > g; }), 20000u) << "sky and bar";
    EXPECT_GT(CountPixels(frame, [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; }), 50u) << "text";
}

TEST_F(SdlBackendTest, ACameraMovedAwayShowsOnlyTheSkyUnderTheUi) {
    engine.Find("MapCamera")->transform.localEulerAngles = {-60, 0, 0};  // looking up
    Frame();
    RgbaImage frame = backend.ReadFrame();
    EXPECT_EQ(CountPixels(frame, [](int r, int g, int b) { return g > r + 20 && g > b + 20; }), 0u);
    // Without an active camera no shape is drawn, but the same four graphics remain, so the UI
    // must not depend on a camera.
    engine.Find("MapCamera")->SetActive(false);
    Frame();
    EXPECT_EQ(backend.shapesDrawn(), 0);
    EXPECT_EQ(backend.graphicsDrawn(), 4);
}

// The local ad network's rewarded video in the window: a screen over the game
// with its title and count-down, gone when the video ends.
TEST_F(SdlBackendTest, ARewardedVideoOfTheLocalAdNetworkIsAScreenOverTheGame) {
    LocalAdMediation ads(engine, LocalAdSettings{}, true);
    ads.Start("key");
    // Leaves 70 frames for a video to become available before the test asks for one.
    for (int i = 0; i < 70; ++i) Frame();
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    ads.ShowRewardedVideo();
    Frame();
    Frame();
    RgbaImage frame = backend.ReadFrame();
    // Setting ORCHARD_KEEP_SCREENSHOT to a path keeps this frame as a file to look at; it has no
    // part in the checks.
    if (const char* keep = std::getenv("ORCHARD_KEEP_SCREENSHOT")) backend.Screenshot(keep);
    // The mask keeps the top two bits of each channel, so 0 means that every channel is below 64.
    // The uncovered bar would fail through its blue: 0x93 & 0xC0 is 0x80.
    EXPECT_EQ(PixelAt(frame, kBarX, kBarY) & 0xC0C0C0u, 0x000000u) << "the top bar is under the dark video screen";
    EXPECT_GT(CountPixels(frame, [](int r, int g, int b) { return r > 240 && g > 240 && b > 240; }), 200u) << "texts";
    for (int i = 0; i < 190; ++i) Frame();
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(PixelAt(backend.ReadFrame(), kBarX, kBarY), kTopBar) << "gone when the video has ended";
}

TEST_F(SdlBackendTest, SliderFillsAndFilledImagesShowTheirShare) {
    // A bar 400 wide across the screen's middle (rows 430 to 470 of the window): its slider fill at a
    // quarter, and under it a filled image at three quarters.
    engine.LoadSceneFromText("Bars", R"({"objects": [{"name": "Bars", "components": [{"type": "Canvas"}], "children": [
      {"name": "Bar", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 30], "sizeDelta": [400, 40]},
        {"type": "Image", "color": "#000000"},
        {"type": "Slider", "value": 0.25, "fillRect": "Bars/Bar/Fill"}],
       "children": [{"name": "Fill", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "color": "#FFFFFF"}]}]},
      {"name": "Filled", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, -30], "sizeDelta": [400, 40]},
        {"type": "Image", "color": "#FF00FF", "fillAmount": 0.75}]}
    ]}]})",
                             LoadSceneMode::Additive);
    Frame();
    // Layout offsets point up while image rows count down: 30 above the middle row 480 is row 450
    // for the slider, and 30 below it is row 510 for the filled image.
    RgbaImage frame = backend.ReadFrame();
    // The bar spans x 70 to 470; a quarter ends at 170, three quarters at 370.
    EXPECT_EQ(PixelAt(frame, 150, 450), 0xFFFFFFu);
    // Just past the quarter the fill has ended and the bar's own black image shows.
    EXPECT_EQ(PixelAt(frame, 190, 450), 0x000000u);
    EXPECT_EQ(PixelAt(frame, 350, 510), 0xFF00FFu);
    // The part beyond fillAmount is not drawn at all, so the scene behind shows through and only
    // "not magenta" can be expected.
    EXPECT_NE(PixelAt(frame, 390, 510), 0xFF00FFu);
}

// A UI effect (a plain image with a particle effect) is a burst of sparkles
// while the effect lives, never the image's filled square, and nothing once it ends.
TEST_F(SdlBackendTest, AUiEffectIsABurstWhileItLivesAndNoSquare) {
    engine.LoadSceneFromText("Effect", R"({"objects": [{"name": "Effects", "components": [{"type": "Canvas"}], "children": [
      {"name": "Burst", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 400]},
        {"type": "Image", "color": "#FF00FF"},
        {"type": "ParticleSystem", "duration": 0.5, "startLifetime": 0.5, "playOnAwake": false}]}
    ]}]})",
                             LoadSceneMode::Additive);
    // Looser than the image's pure #FF00FF, so mixed shades count too. The zero count before Play
    // proves that nothing else in the scene passes this test.
    auto magenta = [](int r, int g, int b) { return r > 150 && b > 150 && g < 110; };
    Frame();
    EXPECT_EQ(CountPixels(backend.ReadFrame(), magenta), 0u) << "not playing: not drawn";
    engine.Find("Burst")->GetComponent<ParticleSystem>()->Play();
    Frame();
    RgbaImage frame = backend.ReadFrame();
    const size_t lit = CountPixels(frame, magenta);
    EXPECT_GT(lit, 200u) << "sparkles";
    // A quarter of the square's 160000 pixels, so 40000: a filled square would be far above it.
    EXPECT_LT(lit, 400u * 400u / 4) << "not the square";
    // The square spans columns 70 to 470 and rows 280 to 680, so (80, 290) lies 10 pixels inside
    // its upper left corner. The shifts split the 0xRRGGBB value into its channels.
    EXPECT_FALSE(magenta((PixelAt(frame, 80, 290) >> 16) & 0xFF, (PixelAt(frame, 80, 290) >> 8) & 0xFF,
                         PixelAt(frame, 80, 290) & 0xFF))
        << "the square's corner stays clear";
    // Emission lasts half a second and a sparkle lives for another half, so the last ones may fade
    // a full second after Play; these frames have to cover that.
    for (int i = 0; i < 70; ++i) Frame();
    EXPECT_EQ(CountPixels(backend.ReadFrame(), magenta), 0u) << "ended: gone";
}

TEST_F(SdlBackendTest, AMouseClickTapsTheButtonWhichShowsPressedMeanwhile) {
    auto* shop = engine.Find("ShopButton")->GetComponent<Button>();
    int clicks = 0;
    shop->onClick.AddListener([&] { ++clicks; });
    PushButton(SDL_MOUSEBUTTONDOWN, kShopCentreX, kShopCentreY);
    Frame();
    EXPECT_TRUE(PointerInput::Current().IsPointerDown(0));
    EXPECT_TRUE(shop->isPressed());
    uint32_t pressed = PixelAt(backend.ReadFrame(), kButtonX, kButtonY);
    // Shifting by 16 leaves only the red channel, which is 0xF3 or 243 on the idle button.
    EXPECT_LT(pressed >> 16, kShopButton >> 16) << "dimmed while pressed";
    PushButton(SDL_MOUSEBUTTONUP, kShopCentreX, kShopCentreY);
    Frame();
    // Press and release together make exactly one click, and the frame that handles the release
    // already draws the idle colour again.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(PixelAt(backend.ReadFrame(), kButtonX, kButtonY), kShopButton);
}

TEST_F(SdlBackendTest, TheWheelPinchesAndEscapeOrBackspaceIsTheBackKey) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // One notch of the wheel becomes two touch samples in a single frame. Their ids 1 and 2 keep
    // them apart from the mouse button, which is pointer 0.
    wheel.wheel.y = 1;
    Push(wheel);
    Frame();
    const auto& samples = PointerInput::Current().frameSamples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].pointerId, 1);
    EXPECT_EQ(samples[1].pointerId, 2);

    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE}) {
        PushKey(key);
        Frame();
        EXPECT_TRUE(PointerInput::Current().backKeyDown()) << SDL_GetKeyName(key);
        // The back key holds for one frame only: the next frame clears it although no release was
        // ever sent.
        Frame();
        EXPECT_FALSE(PointerInput::Current().backKeyDown());
    }
}

TEST_F(SdlBackendTest, F1ShowsAndHidesTheDebugOverlayOverEverything) {
    Frame();
    // Taken before the overlay opens, so the test needs no knowledge of the colour there and can
    // demand the very same pixel once it is hidden.
    const uint32_t corner = PixelAt(backend.ReadFrame(), 500, 930);
    PushKey(SDLK_F1);
    Frame();
    Frame();  // a window that fits its contents is measured on its first frame
    EXPECT_TRUE(backend.overlayShown());
    EXPECT_NE(PixelAt(backend.ReadFrame(), 500, 930), corner) << "the switches, in the lower right corner";
    PushKey(SDLK_F1);
    Frame();
    EXPECT_FALSE(backend.overlayShown());
    EXPECT_EQ(PixelAt(backend.ReadFrame(), 500, 930), corner);
}

TEST_F(SdlBackendTest, TheGuiPassIsDrawnAndTheOverlayKeyGoesToItsOwner) {
    auto* owner = engine.CreateScene("Overlay")->CreateRoot("Overlay");
    bool shown = false;
    auto& pass = ImmediateGuiPass::Current();
    pass.Add(owner, [&] {
        // The callback decides for itself whether to draw; the key only flips the flag that it
        // reads.
        if (!shown) return;
        auto& gui = ImmediateGui::Current();
        // Covers columns 300 to 530 and rows 60 to 115, which includes the bar's sample point
        // (500, 100).
        gui.BeginArea({300, 60, 230, 55});  // over the bar, where it shows no text
        gui.BeginHorizontal(GuiSkin::kBox);
        gui.Button("Page", 100);
        gui.Label("a label");
        gui.EndHorizontal();
        gui.EndArea();
    });
    // Once claimed, F1 runs the first callback, and the second reports whether the overlay is
    // showing, so the backend's own view has to agree with the owner's flag.
    pass.ClaimOverlayKey(owner, [&] { shown = !shown; }, [&] { return shown; });
    Frame();
    EXPECT_EQ(PixelAt(backend.ReadFrame(), kBarX, kBarY), kTopBar);
    PushKey(SDLK_F1);
    Frame();
    Frame();
    EXPECT_TRUE(shown);
    EXPECT_TRUE(backend.overlayShown());
    EXPECT_NE(PixelAt(backend.ReadFrame(), kBarX, kBarY), kTopBar) << "the area is drawn over the UI";
    // Hiding from the backend's side must go through the owner's toggle as well, since nothing
    // else changes the flag.
    backend.SetOverlayShown(false);
    EXPECT_FALSE(shown);
}

TEST_F(SdlBackendTest, ScreenshotWritesTheLastFrameAsPng) {
    testsupport::TempContent folder;
    const std::string path = folder.root() + "/shot.png";
    EXPECT_FALSE(backend.Screenshot(path));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not written: no frame has been rendered"));
    Frame();
    ASSERT_TRUE(backend.Screenshot(path));
    std::string error;
    auto png = testsupport::ReadPng(path, &error);
    ASSERT_TRUE(png) << error;
    // Read after the screenshot was written: saving must leave the frame readable, and the file
    // must match it byte for byte, including alpha and row order.
    RgbaImage frame = backend.ReadFrame();
    EXPECT_EQ(png->width, frame.width);
    EXPECT_EQ(png->height, frame.height);
    EXPECT_EQ(png->pixels, frame.pixels);
}

TEST_F(SdlBackendTest, ClosingTheWindowEndsTheLoopAndCloseReleasesIt) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(backend.PumpEvents());
    backend.Close();
    // A closed backend answers as if asked to quit, so a loop that tests this result ends instead
    // of running on without a window; reading a frame then gives an empty image.
    EXPECT_FALSE(backend.PumpEvents());
    EXPECT_TRUE(backend.ReadFrame().pixels.empty());
    ASSERT_TRUE(backend.Open(engine));  // and opens again
    SdlBackend second;
    EXPECT_THROW(second.Open(engine), std::logic_error);  // one window at a time
    // The refused second window must leave the first one working, so a frame is drawn and checked
    // after the exception.
    Frame();
    EXPECT_EQ(PixelAt(backend.ReadFrame(), kBarX, kBarY), kTopBar);
}

TEST_F(SdlBackendTest, TheScreenAndTheFrameFollowTheWindowsSize) {
    // The window is found through the GL context current on this thread, so the test relies on
    // Open leaving its context current.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 400, 700);
    // The X server confirms the new size with an event that a later pump reads.
    for (int i = 0; i < 50 && Screen::Current().width() != 400; ++i) {
        // Collects what the server has sent so far, for Frame to handle. The loop gives up after
        // 50 rounds, so a resize that never arrives ends in a failed check and not in a hang.
        SDL_PumpEvents();
        Frame();
    }
    EXPECT_EQ(Screen::Current().size(), (Vector2{400, 700}));
    // One more full frame, so that the pixels read below were certainly drawn after the size had
    // changed.
    Frame();
    RgbaImage frame = backend.ReadFrame();
    EXPECT_EQ(frame.width, 400);
    EXPECT_EQ(frame.height, 700);
    EXPECT_EQ(PixelAt(frame, 390, 100), kTopBar);  // the bar still spans the top
}
