// The game executable: boots the kernel from content/ and plays the farm game,
// in a window when a display is present, headless otherwise. At the end it
// prints a one-line summary of the game; with --save FILE it plays from that
// save (the starter save when the file does not exist yet) and writes it back.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "GameBoot.h"
#include "HeadlessEconomy.h"
#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/FramePacer.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/PlatformBackend.h"
#include "platform/sdl/SdlBackend.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct Options {
    std::string content = "content";
    double seconds = -1;  // run until stopped
    bool headless = false;
    std::string screenshot;  // written after the last frame (window backend)
    std::optional<std::string> save;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--content") {
            const char* v = next();
            if (!v) return false;
            o.content = v;
        } else if (a == "--seconds") {
            const char* v = next();
            char* end = nullptr;
            if (!v || (o.seconds = std::strtod(v, &end), *end != '\0') || o.seconds < 0) return false;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--save") {
            const char* v = next();
            if (!v || !*v) return false;
            o.save = v;
        } else if (a == "--screenshot") {
            const char* v = next();
            if (!v || !*v) return false;
            o.screenshot = v;
        } else {
            return false;
        }
    }
    // The screenshot is of the last frame of a fixed run.
    return o.screenshot.empty() || o.seconds >= 0;
}

// Until the run's game time is up, the window closes or a signal comes.
void Play(platform::Engine& engine, platform::PlatformBackend& backend, double seconds) {
    using platform::FrameLoop;
    if (seconds >= 0 && backend.frameCap() == 0) {
        // A fixed amount of game time, as fast as it runs.
        engine.Run(seconds, FrameLoop::kStepsPerSecond);
        return;
    }
    platform::FramePacer pacer(backend.frameCap() > 0 ? backend.frameCap() : FrameLoop::kStepsPerSecond);
    FrameLoop::Run(engine, backend, pacer, seconds >= 0 ? FrameLoop::FramesIn(seconds) : -1, [] { return g_stop != 0; });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << "usage: orchard [--content DIR] [--headless] [--seconds N [--screenshot FILE]] [--save FILE]\n";
        return 2;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    platform::Engine engine(options.content);
    platform::Localization localization(options.content);
    platform::LocalizationService::Scope useLocalization(localization);
    auto backend = platform::OpenBackend(
        engine, options.headless, [] { return std::make_unique<platform::SdlBackend>(); }, std::getenv);
    if (!options.screenshot.empty() && !backend->drawsFrames()) {
        platform::Log::Error("orchard: --screenshot needs the window backend (a display, and no --headless)");
        return 1;
    }
    orchard::GameBoot boot(engine);
    if (!boot.Start()) return 1;
    orchard::HeadlessEconomy economy(engine);
    if (!economy.Start(options.save)) return 1;

    Play(engine, *backend, options.seconds);
    int status = 0;
    if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot)) status = 1;
    std::cout << economy.Summary() << std::endl;
    if (options.save && !economy.WriteSave(*options.save)) status = 1;
    engine.Quit();
    backend->Close();
    platform::Log::Info("orchard: stopped after " + std::to_string(engine.time()) + " s of game time in scene " +
                        engine.ActiveSceneName());
    return status;
}
