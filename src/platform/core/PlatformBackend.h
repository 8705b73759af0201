#pragma once
// The device the game runs on: where its frames are shown and where its
// input comes from. One implementation per target, chosen at start-up:
// headless (always built, the default in tests and wherever there is no
// display) and the SDL window (src/platform/sdl/, linked only into the game).
//
// A frame of the game loop: PumpEvents, Engine::Step, Render, and then, when
// the backend caps its frame rate, a wait for the next frame.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Engine;

class PlatformBackend {
public:
    virtual ~PlatformBackend() = default;
    virtual std::string name() const = 0;

    // Binds the backend to the engine (it is the current one): the screen
    // size, the pointer input. False (logged) when the device can't be opened.
    virtual bool Open(Engine& engine) = 0;
    // Hands the device's pending events to the engine's input. False once the
    // player has closed the window.
    virtual bool PumpEvents() = 0;
    // Draws the engine's current state.
    virtual void Render() = 0;
    // Whether Render draws frames that Screenshot can write.
    virtual bool drawsFrames() const = 0;
    // Writes the last rendered frame to a PNG file; false (logged) without one.
    virtual bool Screenshot(const std::string& path) = 0;
    virtual void Close() = 0;
    // Frames per second the game loop is held to; 0 lets a loop of fixed game
    // time run as fast as it can.
    virtual int frameCap() const = 0;
};

// No device: nothing is drawn and input comes only from code and tests.
class HeadlessBackend final : public PlatformBackend {
public:
    std::string name() const override { return "headless"; }
    bool Open(Engine&) override { return true; }
    bool PumpEvents() override { return true; }
    void Render() override {}
    bool drawsFrames() const override { return false; }
    bool Screenshot(const std::string& path) override;
    void Close() override {}
    int frameCap() const override { return 0; }
};

// Picks and opens the backend: headless when asked to, or when neither
// DISPLAY nor WAYLAND_DISPLAY is set; otherwise the window `makeWindow` makes,
// if it opens, else (logged) headless. `getEnv` reads the environment.
using BackendFactory = std::function<std::unique_ptr<PlatformBackend>()>;
using EnvironmentReader = std::function<const char*(const char*)>;
std::unique_ptr<PlatformBackend> OpenBackend(Engine& engine, bool forceHeadless, const BackendFactory& makeWindow,
                                             const EnvironmentReader& getEnv);

}  // namespace platform
