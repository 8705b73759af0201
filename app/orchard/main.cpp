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
#include <algorithm>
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
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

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
#include "platform/text/JsonText.h"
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
    std::string scene;           // a shipped scene to open as a developer drives it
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
        .Value("--scene", "NAME",
               "open the shipped scene NAME (content/scenes/NAME.json) as a developer drives it by hand: one the "
               "kernel settings list (the game's, the template screens) is entered beside the running game, any "
               "other (the test scenes, benches and demos) opens alone",
               CommandLine::Text(o.scene))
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

// The shipped scenes: the files of <content>/scenes by name, in order.
std::vector<std::string> ShippedScenes(const std::string& content) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(content + "/scenes", ec))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The id the kernel settings give the scene, or none.
std::optional<int> KernelSceneId(const std::string& content, const std::string& name) {
    std::ifstream in(content + "/settings/KernelSettings.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto settings = platform::JsonText::Read(text);
    if (!settings || !settings->is_object() || !settings->contains("scenes") || !(*settings)["scenes"].is_array())
        return std::nullopt;
    for (const auto& scene : (*settings)["scenes"])
        if (scene.is_object() && scene.value("sceneName", std::string()) == name && scene.contains("id") &&
            scene["id"].is_number_integer())
            return scene["id"].get<int>();
    return std::nullopt;
}

// What the self-tests and the developer scenes run with: the console at its
// level, the game server of --server or a local one started here in its store
// test mode (its records in memory), and the runner's options against it, with
// sessions and the signing secret masked in every log line. `ready` is false
// when the local server did not start (said in the log).
class DeveloperRun {
public:
    explicit DeveloperRun(const Options& options)
        : console_(stderr, options.verbose ? platform::LogLevel::Debug : platform::LogLevel::Notice) {
        Log::AddSink(&console_);
        std::string serverAddress = options.server;
        if (serverAddress.empty()) {
            Options local = options;
            local.selfTest = true;
            if (!StartLocalServer(localServer_, local)) return;
            serverAddress = localServer_.baseUrl();
        }
        redactor_->InstallAsLogFilter();
        runner.contentRoot = options.content;
        runner.registerComponents = orchard::RegisterAllComponents;
        runner.network = true;
        runner.bindProject = devtools::ServerSelfTestBindings(options.content, serverAddress, redactor_);
        runner.serverUrl = serverAddress;  // the bundle self-tests download from it
        ready = true;
    }
    ~DeveloperRun() {
        StopLocalServer(localServer_);
        redactor_->RemoveAsLogFilter();
        Log::RemoveSink(&console_);
    }
    DeveloperRun(const DeveloperRun&) = delete;
    DeveloperRun& operator=(const DeveloperRun&) = delete;

    devtools::SelfTestRunner::Options runner;
    bool ready = false;

private:
    platform::ConsoleLogSink console_;
    server::LocalGameServer localServer_;
    std::shared_ptr<server::SecretRedactor> redactor_ = std::make_shared<server::SecretRedactor>();
};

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
    DeveloperRun run(options);
    if (!run.ready) return 1;
    auto runs = devtools::SelfTestRunner(run.runner).RunAll(tests, [](const devtools::SelfTestRun& r) {
        std::cout << devtools::SelfTestRunner::Line(r) << std::endl;
    });
    std::cout << devtools::SelfTestRunner::Total(runs)
              << (skipped.empty() ? std::string() : ", " + std::to_string(skipped.size()) + " skipped") << std::endl;
    return devtools::SelfTestRunner::AllPassed(runs) ? 0 : 1;
}

// Until the run's game time is up, the window closes, a signal comes or `stop`
// says so; headless, a fixed run takes its frames through `step` as fast as they run.
void Play(platform::Engine& engine, platform::PlatformBackend& backend, const std::function<void(float)>& step,
          double seconds, const std::function<bool()>& stop) {
    using platform::FrameLoop;
    auto stopped = [&stop] { return g_stop != 0 || stop(); };
    if (seconds >= 0 && backend.frameCap() == 0) {
        // A fixed amount of game time, as fast as it runs.
        const long long frames = FrameLoop::FramesIn(seconds);
        for (long long f = 0; f < frames && !stopped(); ++f) step(1.0f / FrameLoop::kStepsPerSecond);
        return;
    }
    platform::FramePacer pacer(backend.frameCap() > 0 ? backend.frameCap() : FrameLoop::kStepsPerSecond);
    FrameLoop::Run(engine, backend, pacer, seconds >= 0 ? FrameLoop::FramesIn(seconds) : -1, stopped);
}

std::unique_ptr<platform::PlatformBackend> OpenBackendFor(platform::Engine& engine, const Options& options) {
    return platform::OpenBackend(
        engine, options.headless, [] { return std::make_unique<platform::SdlBackend>(); }, std::getenv);
}

// A developer scene opened alone, as the self-tests' scenes are (a data folder
// of its own, the preferences in memory, the game server of --server or a
// local one in its store test mode), until the window closes or the run's
// game time is up.
int OpenSceneAlone(const Options& options) {
    DeveloperRun run(options);
    if (!run.ready) return 1;
    int status = 0;
    const bool opened = devtools::SelfTestRunner(run.runner).Open(options.scene, [&](platform::Engine& engine) {
        auto backend = OpenBackendFor(engine, options);
        if (!options.screenshot.empty() && !backend->drawsFrames()) {
            Log::Error("orchard: --screenshot needs the window backend (a display, and no --headless)");
            status = 1;
            return;
        }
        Log::Notice("orchard: opened the scene " + options.scene + " alone, to be driven by hand");
        Play(engine, *backend, [&engine](float dt) { engine.Step(dt); }, options.seconds, [] { return false; });
        if (!options.screenshot.empty() && !backend->Screenshot(options.screenshot)) status = 1;
        Log::Notice("orchard: stopped after " + std::to_string(engine.time()) + " s of game time in scene " +
                    options.scene);
        backend->Close();
    });
    if (!opened) {
        Log::Error("orchard: the scene " + options.scene + " could not be loaded from " + options.content);
        status = 1;
    }
    return status;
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
    std::optional<int> sceneId;  // a scene of the kernel settings to enter beside the game
    if (!options.scene.empty()) {
        const auto names = ShippedScenes(options.content);
        if (std::find(names.begin(), names.end(), options.scene) == names.end()) {
            std::cerr << "orchard: --scene: no shipped scene is named " << options.scene << "; they are:";
            for (const auto& name : names) std::cerr << " " << name;
            std::cerr << "\n";
            return 2;
        }
        sceneId = KernelSceneId(options.content, options.scene);
        if (!sceneId) return OpenSceneAlone(options);
    }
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
    auto backend = OpenBackendFor(engine, options);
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
    bool enterPending = sceneId.has_value();
    Play(engine, *backend, [&boot](float dt) { boot.StepFixed(dt); }, options.seconds, [&] {
        if (!watch.gameStarted() && summary.controller() && summary.controller()->model) watch.GameStarted();
        if (overlayPending && watch.gameStarted()) overlayPending = !ShowDebugOverlay(options.debugOverlayPage);
        if (enterPending && watch.gameStarted()) {
            enterPending = false;
            if (!engine.GetSceneByName(options.scene)) {  // the game's own are there already
                kernel::Kernel::instance()->EnterScene(*sceneId, nullptr);
                Log::Notice("orchard: entered the scene " + options.scene + " beside the game");
            }
        }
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
