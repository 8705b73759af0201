// The game executable: boots the kernel from content/ and plays, in a window
// when a display is present, headless otherwise. `orchard --help` lists the
// flags; `orchard --list-notifications` prints what the game has scheduled.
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
//
// The console shows warnings, errors and the few lines that say where things
// are; the whole log goes to <data folder>/logs/orchard.log (and to the
// console with --verbose). When the game cannot start it says why in one line
// and exits 1; a bad command line exits 2.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "AllComponents.h"
#include "GameBoot.h"
#include "RunSummary.h"
#include "StartWatch.h"
#include "devtools/overlay/GameEditor.h"
#include "devtools/selftests/SelfTestDeclarations.h"
#include "devtools/selftests/SelfTestRunner.h"
#include "devtools/selftests/ServerSelfTestBindings.h"
#include "game/save/SaveSystem.h"
#include "kernel/Kernel.h"
#include "platform/core/CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/FramePacer.h"
#include "platform/core/Log.h"
#include "platform/core/LogSinks.h"
#include "platform/core/PlatformBackend.h"
#include "platform/device/LocalNotifications.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/text/Localization.h"
#include "platform/time/WallClock.h"
#include "server/LocalGameServer.h"
#include "server/security/SecretRedactor.h"


namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

using platform::Log;

struct Options {
    std::string content = "content";
    double seconds = -1;  // run until stopped
    bool headless = false;
    std::string screenshot;  // written after the last frame (window backend)
    std::string server;      // the game server's base URL; empty: start the local one
    std::string dataDir;     // the data folder (saves, preferences, log)
    bool verbose = false;    // the whole log on the console
    bool listNotifications = false;
    bool selfTest = false;     // run the self-tests instead of the game
    std::string selfTestName;  // only this one; empty: all
    bool debugOverlay = false;     // show the debug overlay once the game runs (debug builds)
    std::string debugOverlayPage;  // with this page open; empty: the bar only
    bool storeTestMode = false;  // the local game server grants the store's test products without a receipt
};

// $XDG_DATA_HOME/orchard, else ~/.local/share/orchard, else ./orchard-data.
std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/orchard";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/orchard";
    return "orchard-data";
}

// Shows the developer overlay with that page open; false while it is not there yet.
bool ShowDebugOverlay(const std::string& page) {
    devtools::GameEditor* editor = devtools::GameEditor::instance();
    if (!editor) return false;
    editor->set_isShown(true);
    if (!page.empty() && editor->currentMenuName() != page) editor->StartNewMenuStack(page);
    return true;
}

// The exit status when the command line ends the run (help: 0, a mistake: 2), else -1.
int ReadCommandLine(int argc, char** argv, Options& o) {
    using platform::CommandLine;
    o.dataDir = DefaultDataDir();
    CommandLine line("orchard", "plays the farm game, in a window when a display is present, headless otherwise");
    line.Value("--content", "DIR", "the game's content folder (default: content)", CommandLine::Text(o.content))
        .Switch("--headless", "play without a window, even with a display", [&] { o.headless = true; })
        .Value("--seconds", "N", "play N seconds of game time, then save and quit (default: until closed)",
               CommandLine::Number(o.seconds, 0))
        .Value("--screenshot", "FILE", "write the last frame of a --seconds run to FILE as PNG (window only)",
               CommandLine::Text(o.screenshot))
        .Value("--server", "URL", "the game server to play on (default: start orchard-server on this computer)",
               CommandLine::Text(o.server))
        .Value("--data-dir", "DIR", "where the farm, the preferences and the log are kept (default: " + o.dataDir + ")",
               CommandLine::Text(o.dataDir))
        .Switch("--verbose", "the whole log on the console, not only warnings, errors and where things are",
                [&] { o.verbose = true; })
        .Switch("--list-notifications", "print the notifications the game has scheduled (in the data folder) and exit",
                [&] { o.listNotifications = true; })
        .OptionalValue("--self-test", "NAME",
                       "run the developer self-tests (all, those of the test scene named, or the one named) headless, "
                       "one line each, and exit (1 when one fails); those that talk to a game server talk to the one "
                       "of --server, else to an orchard-server started for the run in its store test mode",
                       [&](const std::string& name) {
                           o.selfTest = true;
                           o.selfTestName = name;
                           return std::string();
                       })
        .Switch("--store-test-mode",
                "the local game server of a game run grants the store's test products without a receipt; with "
                "--self-test --server URL: that server runs in its store test mode (orchard-server "
                "--store-test-mode), so the self-tests that need it run too instead of being skipped",
                [&] { o.storeTestMode = true; });
#ifndef NDEBUG
    line.OptionalValue("--debug-overlay", "PAGE",
                       "show the developer overlay once the game runs, with the page named open (TestUI, "
                       "CoreServer, InApp, Player), as a long press does (debug builds only)",
                       [&](const std::string& page) {
                           o.debugOverlay = true;
                           o.debugOverlayPage = page;
                           return std::string();
                       });
#endif
    switch (line.Parse(argc, argv)) {
        case CommandLine::Outcome::Help:
            std::cout << line.Help();
            return 0;
        case CommandLine::Outcome::Error:
            std::cerr << "orchard: " << line.error() << " (orchard --help lists every flag)\n";
            return 2;
        case CommandLine::Outcome::Run:
            break;
    }
    if (!o.screenshot.empty() && o.seconds < 0) {
        std::cerr << "orchard: --screenshot needs --seconds N: the picture is of the last frame of a fixed run\n";
        return 2;
    }
    if (!o.server.empty() && o.server.back() != '/') o.server += '/';  // a base URL ends in "/"
    return -1;
}

// Empty when the folder exists (or was made) and takes a new file; else why not.
std::string CheckWritable(const std::string& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return ec.message();
    const std::string probe = folder + "/.orchard-write-test";
    {
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        if (!out || !(out << "ok") || !out.flush()) return std::strerror(errno ? errno : EACCES);
    }
    std::filesystem::remove(probe, ec);
    return {};
}

// The console at its level and the whole log in the data folder, for the life of the run.
class RunLog {
public:
    RunLog(const Options& options)
        : console_(stderr, options.verbose ? platform::LogLevel::Debug : platform::LogLevel::Notice),
          file_(options.dataDir + "/logs/orchard.log") {
        Log::AddSink(&console_);
        std::string why;
        if (file_.Open(&why)) {
            Log::AddSink(&file_);
            fileOpen_ = true;
        } else {
            Log::Warning("orchard: no log file: " + why);
        }
    }
    ~RunLog() {
        Log::RemoveSink(&file_);
        Log::RemoveSink(&console_);
    }
    std::string path() const { return fileOpen_ ? file_.path() : std::string(); }

private:
    platform::ConsoleLogSink console_;
    platform::RotatingFileLogSink file_;
    bool fileOpen_ = false;
};

// Starts orchard-server with its database in the data folder; false (logged) when it does not come up.
// (The self-tests keep the server's records in memory: every run starts from no account.)
bool StartLocalServer(server::LocalGameServer& localServer, const Options& options) {
    server::LocalGameServer::Options start;
    start.executable = ORCHARD_SERVER_EXE;
    start.database = options.selfTest ? ":memory:" : options.dataDir + "/orchard-server.db";
    start.contentRoot = options.content;
    // The self-tests' own server always runs in the mode they are written against.
    if (options.storeTestMode || options.selfTest) start.extraArguments.push_back("--store-test-mode");
    std::string error;
    if (!localServer.Start(start, &error)) {
        Log::Error("orchard: the game server of this computer did not start: " + error +
                   "; the game needs one: mend the content in " + options.content +
                   " (orchard-server says what it refused) or give --server URL of a running one");
        return false;
    }
    Log::Notice("orchard: started the local game server at " + localServer.baseUrl() + " (database " + start.database +
                ")");
    return true;
}

void StopLocalServer(server::LocalGameServer& localServer) {
    if (!localServer.running()) return;
    int status = localServer.Stop();
    if (status == 0)
        Log::Info("orchard: stopped the local game server");
    else
        Log::Error("orchard: the local game server ended with status " + std::to_string(status));
}

// The self-tests, each in a fresh engine on the content: one line per test and
// the total on the standard output; 0 when all passed, 1 when one failed, 2
// for a name no self-test or test scene has. Those that talk to a game server
// talk to the one of --server, else to a local one started for the run in its
// store test mode. A server of --server is taken to run outside that mode
// unless --store-test-mode says it does: the tests that need the mode are then
// skipped, each with a line that says so.
int RunSelfTests(const Options& options) {
    std::vector<devtools::SelfTestDeclaration> tests;
    if (options.selfTestName.empty()) {
        tests = devtools::SelfTestDeclarations::All();
    } else if (auto named = devtools::SelfTestDeclarations::Named(options.selfTestName); !named.empty()) {
        tests = std::move(named);
    } else {
        std::cerr << "orchard: no self-test is named " << options.selfTestName << "; they are:";
        for (const auto& d : devtools::SelfTestDeclarations::All()) std::cerr << " " << d.name;
        std::cerr << "\n";
        return 2;
    }
    std::vector<devtools::SelfTestDeclaration> skipped;
    if (!options.server.empty() && !options.storeTestMode)
        tests = devtools::SelfTestDeclarations::WithoutStoreTestMode(tests, skipped);
    for (const auto& d : skipped)
        std::cout << "SKIP " << d.scene << "/" << d.name
                  << ": needs the game server's store test mode (--store-test-mode, when the server of --server runs in it)"
                  << std::endl;
    platform::ConsoleLogSink console(stderr, options.verbose ? platform::LogLevel::Debug : platform::LogLevel::Notice);
    Log::AddSink(&console);
    server::LocalGameServer localServer;
    std::string serverAddress = options.server;
    if (serverAddress.empty()) {
        if (!StartLocalServer(localServer, options)) {
            Log::RemoveSink(&console);
            return 1;
        }
        serverAddress = localServer.baseUrl();
    }
    devtools::SelfTestRunner::Options run;
    run.contentRoot = options.content;
    run.registerComponents = orchard::RegisterAllComponents;
    run.network = true;
    // Sessions and the signing secret are masked in every log line.
    auto redactor = std::make_shared<server::SecretRedactor>();
    redactor->InstallAsLogFilter();
    run.bindProject = devtools::ServerSelfTestBindings(options.content, serverAddress, redactor);
    run.serverUrl = serverAddress;  // the bundle self-tests download from it
    auto runs = devtools::SelfTestRunner(run).RunAll(tests, [](const devtools::SelfTestRun& r) {
        std::cout << devtools::SelfTestRunner::Line(r) << std::endl;
    });
    std::cout << devtools::SelfTestRunner::Total(runs)
              << (skipped.empty() ? std::string() : ", " + std::to_string(skipped.size()) + " skipped") << std::endl;
    StopLocalServer(localServer);
    redactor->RemoveAsLogFilter();
    Log::RemoveSink(&console);
    return devtools::SelfTestRunner::AllPassed(runs) ? 0 : 1;
}

// Until the run's game time is up, the window closes, a signal comes or `stop` says so.
void Play(platform::Engine& engine, platform::PlatformBackend& backend, orchard::GameBoot& boot, double seconds,
          const std::function<bool()>& stop) {
    using platform::FrameLoop;
    auto stopped = [&stop] { return g_stop != 0 || stop(); };
    if (seconds >= 0 && backend.frameCap() == 0) {
        // A fixed amount of game time, as fast as it runs.
        const long long frames = FrameLoop::FramesIn(seconds);
        for (long long f = 0; f < frames && !stopped(); ++f) boot.StepFixed(1.0f / FrameLoop::kStepsPerSecond);
        return;
    }
    platform::FramePacer pacer(backend.frameCap() > 0 ? backend.frameCap() : FrameLoop::kStepsPerSecond);
    FrameLoop::Run(engine, backend, pacer, seconds >= 0 ? FrameLoop::FramesIn(seconds) : -1, stopped);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (int status = ReadCommandLine(argc, argv, options); status >= 0) return status;
    if (options.listNotifications) {
        std::cout << platform::FileLocalNotifications::Describe(options.dataDir, platform::WallClock::Get().LocalNow());
        return 0;
    }
    if (options.selfTest) return RunSelfTests(options);  // in memory: they keep nothing in the data folder
    if (std::string why = CheckWritable(options.dataDir); !why.empty()) {
        std::cerr << "orchard: cannot write to the data folder " << options.dataDir << " (" << why
                  << "); choose one with --data-dir DIR\n";
        return 1;
    }
    if (!std::filesystem::is_regular_file(options.content + "/settings/KernelSettings.json")) {
        std::cerr << "orchard: no game content in " << options.content
                  << " (settings/KernelSettings.json is missing); point --content at the game's content folder\n";
        return 1;
    }
    RunLog runLog(options);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Log::Notice("orchard: data folder " + options.dataDir + " (the farm in " +
                quorvanta::SaveSystem::PathIn(options.dataDir, quorvanta::SaveSystem::SAVE_DATA_NAME) +
                (runLog.path().empty() ? std::string() : ", the whole log in " + runLog.path()) + ")");

    platform::Engine engine(options.content);
    platform::Localization localization(options.content);
    platform::LocalizationService::Scope useLocalization(localization);
    auto backend = platform::OpenBackend(
        engine, options.headless, [] { return std::make_unique<platform::SdlBackend>(); }, std::getenv);
    if (!options.screenshot.empty() && !backend->drawsFrames()) {
        Log::Error("orchard: --screenshot needs the window backend (a display, and no --headless)");
        return 1;
    }
    // Stopped on every way out: logged at the end of a run, quietly otherwise.
    server::LocalGameServer localServer;
    orchard::GameBoot::Options bootOptions;
    bootOptions.dataDir = options.dataDir;
    bootOptions.window = backend->drawsFrames();
    if (!options.server.empty()) {
        bootOptions.serverAddress = options.server;
    } else if (StartLocalServer(localServer, options)) {
        bootOptions.serverAddress = localServer.baseUrl();
    } else {
        return 1;  // no game server, and the game has no way to start without one
    }
    orchard::GameBoot boot(engine, bootOptions);
    if (!boot.Start()) {
        Log::Error("orchard: the game could not start from the content in " + options.content +
                   "; point --content at the game's content folder" +
                   (runLog.path().empty() ? std::string() : " (the log: " + runLog.path() + ")"));
        StopLocalServer(localServer);
        return 1;
    }
    orchard::RunSummary summary(engine);
    orchard::StartWatch watch(boot.container().TryResolve<kernel::IMessageBusGlobalSubscriber>(),
                              {.serverAddress = bootOptions.serverAddress,
                               .localServer = options.server.empty(),
                               .headless = !backend->drawsFrames(),
                               .logFile = runLog.path()});

    bool overlayPending = options.debugOverlay;
    Play(engine, *backend, boot, options.seconds, [&] {
        if (!watch.gameStarted() && summary.controller() && summary.controller()->model) watch.GameStarted();
        if (overlayPending && watch.gameStarted()) overlayPending = !ShowDebugOverlay(options.debugOverlayPage);
        return watch.mustStop();
    });
    int status = 0;
    if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot)) status = 1;
    if (watch.startFailed())
        status = 1;  // said when it failed
    else
        std::cout << summary.Line() << std::endl;
    const double played = engine.time();
    engine.Quit();  // the quit save point
    boot.SendLastCalls();
    backend->Close();
    kernel::Kernel* kernel = kernel::Kernel::instance();
    const kernel::SceneModel* scene = kernel ? kernel->currentScene() : nullptr;
    Log::Notice("orchard: stopped after " + std::to_string(played) + " s of game time in scene " +
                (scene ? scene->sceneName : engine.ActiveSceneName()));
    StopLocalServer(localServer);
    return status;
}
