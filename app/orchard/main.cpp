// The game executable: boots the kernel from content/ and plays, in a window
// when a display is present, headless otherwise.
//
//   orchard [--content DIR] [--headless] [--seconds N [--screenshot FILE]] [--server URL] [--data-dir DIR]
//   orchard --list-notifications [--data-dir DIR]
//
// The start-up scene logs in (or registers) against the game server, loads
// the save and enters the game scene; on the way out the game saves (the
// quit save point) and its upload is sent before the game server stops. At
// the end it prints a one-line summary of the farm game.
//
// Without --server it starts the local game server (orchard-server) on a free
// loopback port, with its database in the data folder, points the game's
// server settings at it and stops it on exit. The storage bucket (game data,
// save copies) is the server's "storage/", for --server and the local one alike.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "GameBoot.h"
#include "RunSummary.h"
#include "kernel/Kernel.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/core/PlatformBackend.h"
#include "platform/device/LocalNotifications.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/Localization.h"
#include "platform/time/WallClock.h"
#include "server/LocalGameServer.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct Options {
    std::string content = "content";
    double seconds = -1;  // run until stopped
    bool headless = false;
    std::string screenshot;  // written after the last frame (window backend)
    std::string server;      // the game server's base URL; empty: start the local one
    std::string dataDir;     // empty: the default data folder
    bool listNotifications = false;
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
        } else if (a == "--list-notifications") {
            o.listNotifications = true;
        } else if (a == "--screenshot" || a == "--server" || a == "--data-dir") {
            const char* v = next();
            if (!v || !*v) return false;
            (a == "--screenshot" ? o.screenshot : a == "--server" ? o.server : o.dataDir) = v;
        } else {
            return false;
        }
    }
    if (!o.server.empty() && o.server.back() != '/') o.server += '/';  // a base URL ends in "/"
    // The screenshot is of the last frame of a fixed run.
    return o.screenshot.empty() || o.seconds >= 0;
}

// $XDG_DATA_HOME/orchard, else ~/.local/share/orchard, else ./orchard-data.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/orchard";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/orchard";
    return "orchard-data";
}

// Starts orchard-server with its database in the data folder; false (logged) when it does not come up.
bool StartLocalServer(server::LocalGameServer& localServer, const Options& options) {
    std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) platform::Log::Error("orchard: cannot make the data folder " + dataDir + ": " + ec.message());
    server::LocalGameServer::Options start;
    start.executable = ORCHARD_SERVER_EXE;
    start.database = dataDir + "/orchard-server.db";
    start.contentRoot = options.content;
    std::string error;
    if (!localServer.Start(start, &error)) {
        platform::Log::Error("orchard: the local game server did not start: " + error + "; playing without it");
        return false;
    }
    platform::Log::Info("orchard: started the local game server at " + localServer.baseUrl() + " (database " +
                        start.database + ")");
    return true;
}

void StopLocalServer(server::LocalGameServer& localServer) {
    if (!localServer.running()) return;
    int status = localServer.Stop();
    if (status == 0)
        platform::Log::Info("orchard: stopped the local game server");
    else
        platform::Log::Error("orchard: the local game server ended with status " + std::to_string(status));
}

// Until the run's game time is up, the window closes or a signal comes.
void Play(platform::Engine& engine, platform::PlatformBackend& backend, orchard::GameBoot& boot, double seconds) {
    using platform::FrameLoop;
    if (seconds >= 0 && backend.frameCap() == 0) {
        // A fixed amount of game time, as fast as it runs.
        const long long frames = FrameLoop::FramesIn(seconds);
        for (long long f = 0; f < frames && g_stop == 0; ++f) boot.StepFixed(1.0f / FrameLoop::kStepsPerSecond);
        return;
    }
    platform::FramePacer pacer(backend.frameCap() > 0 ? backend.frameCap() : FrameLoop::kStepsPerSecond);
    FrameLoop::Run(engine, backend, pacer, seconds >= 0 ? FrameLoop::FramesIn(seconds) : -1, [] { return g_stop != 0; });
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::cerr << "usage: orchard [--content DIR] [--headless] [--seconds N [--screenshot FILE]] [--server URL] "
                     "[--data-dir DIR]\n       orchard --list-notifications [--data-dir DIR]\n";
        return 2;
    }
    if (options.listNotifications) {
        std::cout << platform::FileLocalNotifications::Describe(
            options.dataDir.empty() ? DefaultDataDir() : options.dataDir, platform::WallClock::Get().LocalNow());
        return 0;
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
    // Stopped on every way out: logged at the end of a run, quietly otherwise.
    server::LocalGameServer localServer;
    orchard::GameBoot::Options bootOptions;
    bootOptions.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    bootOptions.window = backend->drawsFrames();
    if (!options.server.empty()) {
        bootOptions.serverAddress = options.server;
    } else if (StartLocalServer(localServer, options)) {
        bootOptions.serverAddress = localServer.baseUrl();
    }
    orchard::GameBoot boot(engine, bootOptions);
    if (!boot.Start()) return 1;
    orchard::RunSummary summary(engine);

    Play(engine, *backend, boot, options.seconds);
    int status = 0;
    if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot)) status = 1;
    std::cout << summary.Line() << std::endl;
    const double played = engine.time();
    engine.Quit();  // the quit save point
    boot.SendLastCalls();
    backend->Close();
    kernel::Kernel* kernel = kernel::Kernel::instance();
    const kernel::SceneModel* scene = kernel ? kernel->currentScene() : nullptr;
    platform::Log::Info("orchard: stopped after " + std::to_string(played) + " s of game time in scene " +
                        (scene ? scene->sceneName : engine.ActiveSceneName()));
    StopLocalServer(localServer);
    return status;
}
