/*
 * Opens an SDL2 window with an OpenGL context, passes its input to the engine's services and draws
 * the engine's frames. What lives between Open and Close sits in Impl, so a null impl_ means
 * closed, and PumpEvents, Render and ReadFrame test for it first. A turn of the loop is PumpEvents
 * and then Render; ReadFrame and Screenshot read what Render left in the offscreen frame. Mouse
 * positions arrive in window points with y down and become drawable pixels, while the Screen
 * counts y from the bottom.
 */
#include "platform/sdl/SdlBackend.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <optional>
#include <stdexcept>

#include "platform/device/UrlOpener.h"
#include "platform/core/DebugSwitches.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Keyboard.h"
#include "platform/sdl/Gl.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WorldRenderer.h"
#include "platform/ui/MouseInput.h"
#include "platform/ui/PointerInput.h"
#include "platform/ui/Screen.h"

namespace platform {
namespace {

// Set by Open and cleared by Close; a second backend that finds it set refuses to open.
const SdlBackend* g_open = nullptr;  // Dear ImGui's context is one per process

constexpr float kClearColor[4] = {0.55f, 0.72f, 0.86f, 1};  // sky

// An offscreen colour and depth target the frame is drawn into.
class FrameTarget {
public:
    FrameTarget(int width, int height) : width_(width), height_(height) {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            // A constructor that throws gets no destructor call, so the GL names are given back by
            // hand.
            Release();
            throw std::runtime_error("the offscreen frame is not complete");
        }
    }
    ~FrameTarget() { Release(); }
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    unsigned framebuffer() const { return framebuffer_; }

private:
    void Release() {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, buffers_);
        framebuffer_ = 0;
    }
    int width_, height_;
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {};
};

}  // namespace

struct SdlBackend::Impl {
    Engine* engine = nullptr;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Set step by step in Open, so that Close can undo a start that stopped halfway.
    bool videoStarted = false;
    bool imguiStarted = false;
    std::unique_ptr<FrameTarget> frame;
    std::unique_ptr<WorldRenderer> world;
    UiRenderer ui;
    std::optional<MouseInput> mouse;
    bool overlay = false;
    // True once Render has finished with the present FrameTarget; a new target holds no picture
    // yet.
    bool hasFrame = false;
    int shapes = 0, graphics = 0;

    // Window points to drawable pixels.
    Vector2 Pixels(int x, int y) const {
        int w = 0, h = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(window, &w, &h);
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        // Example: a window 540 points wide with a 1080-pixel drawable gives sx = 2, so x = 100
        // becomes 200. A width of 0 falls back to 1.
        float sx = w > 0 ? static_cast<float>(pw) / static_cast<float>(w) : 1;
        float sy = h > 0 ? static_cast<float>(ph) / static_cast<float>(h) : 1;
        return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    }

    // The mouse as a screen point (origin lower left) while it is over the window.
    std::optional<Vector2> MouseOnScreen() const {
        if (SDL_GetMouseFocus() != window) return std::nullopt;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        Vector2 p = Pixels(x, y);
        // SDL counts y from the top: on a screen 1920 high, y = 100 becomes 1820.
        return Vector2{p.x, engine->Service<Screen>().height() - p.y};
    }

    // The screen and the offscreen frame follow the window's drawable size.
    void FitToWindow() {
        int pw = 0, ph = 0;
        SDL_GL_GetDrawableSize(window, &pw, &ph);
        // With no area to draw on, the last size and frame stay in use.
        if (pw <= 0 || ph <= 0) return;
        engine->Service<Screen>().SetSize(static_cast<float>(pw), static_cast<float>(ph));
        if (!frame || frame->width() != pw || frame->height() != ph) {
            frame.reset();
            frame = std::make_unique<FrameTarget>(pw, ph);
            hasFrame = false;
        }
    }

    void DrawOverlay() {
        ImGui::SetNextWindowPos({10, 10}, ImGuiCond_FirstUseEver);
        ImGui::SetNextWindowSize({260, 120}, ImGuiCond_FirstUseEver);
        // The overlay flag gives the window a close button that clears it. End is due whatever
        // Begin returns.
        if (ImGui::Begin("Debug overlay", &overlay)) {
            ImGui::TextUnformatted("F1 shows and hides this overlay.");
            for (const auto& s : engine->Service<DebugSwitches>().Live()) ImGui::Checkbox(s.label.c_str(), s.flag);
        }
        ImGui::End();
    }

    // The keys the game reads.
    static std::optional<KeyCode> GameKey(SDL_Keycode code) {
        if (code == SDLK_LSHIFT) return KeyCode::LeftShift;
        if (code == SDLK_s) return KeyCode::S;
        if (code == SDLK_a) return KeyCode::A;
        if (code == SDLK_b) return KeyCode::B;
        if (code == SDLK_m) return KeyCode::M;
        return std::nullopt;
    }

    void HandleKey(const SDL_KeyboardEvent& key) {
        // A held key repeats its down event; without this, holding F1 would make the overlay
        // flicker.
        if (key.repeat) return;
        // While a Dear ImGui text field has the keyboard, typed letters stay out of the game. F1
        // works regardless.
        if (auto game = GameKey(key.keysym.sym); game && !ImGui::GetIO().WantCaptureKeyboard)
            engine->Service<Keyboard>().Press(*game);
        if (key.keysym.sym == SDLK_F1) overlay = !overlay;
        bool back = key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK || key.keysym.sym == SDLK_BACKSPACE;
        if (back && !ImGui::GetIO().WantCaptureKeyboard) mouse->BackKey();
    }

    // False when the event closes the game.
    bool Handle(const SDL_Event& e) {
        // Worked out in ImGui::NewFrame, so it describes the last frame drawn, not this event.
        bool overUi = ImGui::GetIO().WantCaptureMouse;  // the overlay has the mouse
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) return false;
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) FitToWindow();
                return true;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT && !overUi) mouse->ButtonDown(Pixels(e.button.x, e.button.y));
                return true;
            case SDL_MOUSEBUTTONUP:
                // Passed on even over the overlay, so that a press begun in the game gets its
                // release.
                if (e.button.button == SDL_BUTTON_LEFT) mouse->ButtonUp(Pixels(e.button.x, e.button.y));
                return true;
            case SDL_MOUSEMOTION:
                mouse->Motion(Pixels(e.motion.x, e.motion.y));
                return true;
            case SDL_MOUSEWHEEL: {
                if (overUi) return true;
                int x = 0, y = 0;
                // The x and y of a wheel event are scroll amounts, so the pointer's place is asked
                // for separately.
                SDL_GetMouseState(&x, &y);
                float notches = static_cast<float>(e.wheel.y);
                // Flipped scrolling reports the opposite sign; negating it makes up and down mean
                // the same whatever the system setting.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
                mouse->Wheel(Pixels(x, y), notches);
                return true;
            }
            case SDL_KEYDOWN:
                HandleKey(e.key);
                return true;
            case SDL_KEYUP:
                // Not held back by a text field, so a key pressed before it took the keyboard is
                // still released.
                if (auto game = GameKey(e.key.keysym.sym)) engine->Service<Keyboard>().Release(*game);
                return true;
            default:
                return true;
        }
    }
};

SdlBackend::SdlBackend() : SdlBackend(Options{}) {}
SdlBackend::SdlBackend(Options options) : options_(std::move(options)) {}
SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(Engine& engine) {
    // Reopening the same backend is allowed: Close clears g_open, so the test below catches
    // another one.
    Close();
    if (g_open) throw std::logic_error("Only one SdlBackend can be open at a time: close the other one first");
    g_open = this;
    impl_ = std::make_unique<Impl>();
    Impl& s = *impl_;
    s.engine = &engine;
    // Undoes whatever has been started and makes Open return false. The reason is built by the
    // caller, before Close can disturb SDL's error text.
    auto fail = [this](const std::string& why) {
        Log::Error("Window backend: " + why);
        Close();
        return false;
    };
    // Must be set before SDL starts. SDL then leaves SIGINT and SIGTERM alone and does not turn
    // them into SDL_QUIT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());
    s.videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    s.window = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options_.width,
                                options_.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!s.window) return fail(std::string("no window: ") + SDL_GetError());
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context) return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(s.window, s.context);
    SDL_GL_SetSwapInterval(0);  // the frame cap paces the loop

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no imgui.ini in the working folder
    s.imguiStarted = true;
    // The fonts go in before the renderer backend builds the atlas texture.
    s.ui.LoadFonts(*ImGui::GetIO().Fonts);
    if (!ImGui_ImplSDL2_InitForOpenGL(s.window, s.context) || !ImGui_ImplOpenGL3_Init("#version 330"))
        return fail("Dear ImGui could not start");
    // FrameTarget throws when it is incomplete; catching it here turns that into a logged failure
    // like the others.
    try {
        s.world = std::make_unique<WorldRenderer>();
        s.FitToWindow();
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    s.mouse.emplace(engine.Service<PointerInput>(), engine.Service<Screen>());
    engine.Service<UrlOpener>().SetHandler(UrlOpener::XdgOpen());  // addresses open on the desktop
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info(std::string("Window backend: ") + std::to_string(s.frame->width()) + "x" +
              std::to_string(s.frame->height()) + ", OpenGL " + (version ? version : "?"));
    return true;
}

void SdlBackend::Close() {
    if (!impl_) return;
    Impl& s = *impl_;
    // Teardown runs against the order of Open: GL objects while the context is current, then Dear
    // ImGui, the context, the window and video. It also serves a start that failed partway, so
    // each step asks whether its part exists.
    if (s.context) {
        SDL_GL_MakeCurrent(s.window, s.context);
        s.world.reset();
        s.frame.reset();
    }
    if (s.imguiStarted) {
        // Null user data means that backend is not started, and its Shutdown would assert.
        if (ImGui::GetIO().BackendRendererUserData) ImGui_ImplOpenGL3_Shutdown();
        if (ImGui::GetIO().BackendPlatformUserData) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    if (s.context) SDL_GL_DeleteContext(s.context);
    if (s.window) SDL_DestroyWindow(s.window);
    if (s.videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    impl_.reset();
    g_open = nullptr;
}

bool SdlBackend::PumpEvents() {
    if (!impl_) return false;
    bool open = true;
    impl_->engine->Service<Keyboard>().NewFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        // Handle stands first, so that && cannot skip it: after a quit event the rest of the queue
        // is still handled, and open stays false.
        open = impl_->Handle(e) && open;
    }
    impl_->mouse->Tick();
    return open;
}

void SdlBackend::Render() {
    if (!impl_) return;
    Impl& s = *impl_;
    SDL_GL_MakeCurrent(s.window, s.context);
    const int w = s.frame->width(), h = s.frame->height();
    // World, UI and overlay all go into the offscreen frame, in that order, so later ones cover
    // earlier ones.
    glBindFramebuffer(GL_FRAMEBUFFER, s.frame->framebuffer());
    glViewport(0, 0, w, h);
    glClearColor(kClearColor[0], kClearColor[1], kClearColor[2], kClearColor[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.shapes = s.world->Draw(*s.engine, w, h);

    // The backends hand over display size and input first, because ImGui::NewFrame works from
    // them. Widgets may only be built between it and ImGui::Render.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    float pixelsPerPoint = ImGui::GetIO().DisplayFramebufferScale.y;
    s.graphics = s.ui.Draw(*s.engine, pixelsPerPoint > 0 ? pixelsPerPoint : 1, s.MouseOnScreen());
    if (s.overlay) s.DrawOverlay();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());

    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both sides have the same size, so GL_NEAREST copies pixel for pixel.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(s.window);
    s.hasFrame = true;
}

RgbaImage SdlBackend::ReadFrame() const {
    RgbaImage image;
    // An empty image stands for closed, not yet rendered or just resized.
    if (!impl_ || !impl_->hasFrame) return image;
    const Impl& s = *impl_;
    SDL_GL_MakeCurrent(s.window, s.context);
    image.width = s.frame->width();
    image.height = s.frame->height();
    const size_t row = static_cast<size_t>(image.width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(image.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.frame->framebuffer());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < image.height; ++y) {
        // OpenGL gives the bottom row first: in a frame 960 high, y = 0 takes row 959.
        const uint8_t* from = bottomUp.data() + row * static_cast<size_t>(image.height - 1 - y);
        uint8_t* to = image.pixels.data() + row * static_cast<size_t>(y);
        for (size_t i = 0; i < row; i += 4) {
            to[i] = from[i];
            to[i + 1] = from[i + 1];
            to[i + 2] = from[i + 2];
            to[i + 3] = 255;  // the window is opaque, whatever blending left in alpha
        }
    }
    return image;
}

bool SdlBackend::Screenshot(const std::string& path) {
    RgbaImage image = ReadFrame();
    if (image.pixels.empty()) {
        Log::Error("Screenshot '" + path + "' not written: no frame has been rendered");
        return false;
    }
    if (!PngWriter::Write(path, image)) return false;
    Log::Info("Screenshot written: " + path + " (" + std::to_string(image.width) + "x" + std::to_string(image.height) +
              ")");
    return true;
}

bool SdlBackend::overlayShown() const { return impl_ && impl_->overlay; }
void SdlBackend::SetOverlayShown(bool shown) {
    // Without an open window the request is dropped; Open starts a new Impl with the overlay
    // hidden.
    if (impl_) impl_->overlay = shown;
}
// Both counts are those of the last Render, and 0 while closed.
int SdlBackend::shapesDrawn() const { return impl_ ? impl_->shapes : 0; }
int SdlBackend::graphicsDrawn() const { return impl_ ? impl_->graphics : 0; }

}  // namespace platform
