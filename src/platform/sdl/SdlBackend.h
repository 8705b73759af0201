#pragma once
// The window backend: an SDL2 window with an OpenGL 3.3 core context. Each
// frame draws the world through the active camera, the UI tree over it and
// then Dear ImGui's pass, which runs the engine's GUI pass (ImmediateGuiPass,
// the game's debug overlay among it) and shows the debug switches with the
// overlay (F1 shows and hides it), into an offscreen frame of the screen's
// size that is then shown in the window and kept for screenshots. The mouse
// plays the touch screen (MouseInput); closing the window ends the game loop.
// Capped at 60 frames per second. One window is open at a time.
#include <memory>
#include <string>

#include "platform/core/PlatformBackend.h"
#include "platform/graphics/PngWriter.h"

namespace platform {

class SdlBackend final : public PlatformBackend {
public:
    static constexpr int kFrameCap = 60;

    struct Options {
        int width = 540;  // window size in points
        int height = 960;
        std::string title = "Orchard";
    };

    SdlBackend();
    explicit SdlBackend(Options options);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    std::string name() const override { return "sdl"; }
    // Throws std::logic_error while another SdlBackend is open.
    bool Open(Engine& engine) override;
    bool PumpEvents() override;
    void Render() override;
    bool drawsFrames() const override { return true; }
    bool Screenshot(const std::string& path) override;
    void Close() override;
    int frameCap() const override { return kFrameCap; }

    // The last rendered frame, rows from the top (empty before the first one).
    RgbaImage ReadFrame() const;
    // The developer overlay: the one that claimed the overlay key, else the backend's panel.
    bool overlayShown() const;
    void SetOverlayShown(bool shown);
    // What the last frame drew: world shapes and UI graphics.
    int shapesDrawn() const;
    int graphicsDrawn() const;

private:
    struct Impl;
    Options options_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
