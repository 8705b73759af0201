/*
 * Plays each self-test in a world built for it and thrown away after it. Run() makes the World,
 * loads the scene, attaches the test's component and steps frames until run.result holds a report
 * or the game-time limit is reached. Open() builds the same World but hands the frames to its
 * caller. Real time and game time are kept apart: waiting for the network costs real time, while
 * the engine and the fixed clock advance together by one frame time per step. RunAll, Line, Total
 * and AllPassed then gather and report the finished runs.
 */
#include "devtools/selftests/SelfTestRunner.h"

#include <stdlib.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>

#include "devtools/selftests/BundleSelfTests.h"
#include "devtools/selftests/Test.h"
#include "kernel/di/CompositionRoot.h"
#include "kernel/di/DiContainer.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/device/PreferenceStore.h"
#include "platform/net/CurlHttpTransport.h"
#include "platform/time/WallClock.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace devtools {
namespace {

constexpr const char* kHostName = "SelfTest";

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", s);
    return text;
}

// A new temporary folder holding a copy of the seed (when there is one), removed with it.
class DataFolder {
public:
    explicit DataFolder(const std::string& seed) {
        // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer,
        // which is read back only after it succeeds.
        std::string pattern = (std::filesystem::temp_directory_path() / "orchard-selftest-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary data folder for the self-test");
        path_ = pattern;
        // Two error codes keep two cases apart: a seed folder that cannot be found leaves the data
        // folder empty, while a failed copy is an error.
        std::error_code missing, ec;
        if (std::filesystem::is_directory(seed, missing))
            std::filesystem::copy(seed, path_, std::filesystem::copy_options::recursive, ec);
        if (ec) throw std::runtime_error("cannot copy " + seed + " into the self-test's data folder: " + ec.message());
    }
    ~DataFolder() {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would share the path, and the first of the two to go would delete the folder under
    // the other.
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace

// What a test runs in: its data folder, its own HTTP transport (made before
// the engine, so it outlives the engine and its polling), the engine on the
// content with the scene components registered, and the project container.
class SelfTestRunner::World {
public:
    explicit World(const Options& options)
        : data(options.dataSeed.empty() ? options.contentRoot + "/selftests/data" : options.dataSeed),
          transport(options.network || !options.serverUrl.empty() ? std::make_shared<platform::CurlHttpTransport>()
                                                                   : nullptr),
          engine(options.contentRoot) {
        engine.Service<platform::Application>().persistentDataPath = data.path();
        if (transport) polling.emplace(engine, *transport);
        if (!options.serverUrl.empty()) {
            auto& bundles = platform::AssetBundles::Current();
            // A server address alone is enough to create the transport, so the pointer is not null
            // here.
            bundles.transport = transport.get();
            bundles.downloadCache = data.path() + "/BundleCache";
        }
        if (options.registerComponents) options.registerComponents(engine.registry());
        project = std::make_shared<kernel::DiContainer>(nullptr, "ProjectContext");
        if (transport) project->BindInstance<platform::IHttpTransport>(transport);
        project->BindInstance<platform::IPreferenceStore>(std::make_shared<platform::MemoryPreferenceStore>());
        project->BindInstance<platform::ITextResources>(
            std::make_shared<platform::ContentTextResources>(options.contentRoot));
        if (!options.serverUrl.empty())
            project->BindInstance(std::make_shared<SelfTestServer>(SelfTestServer{options.serverUrl}));
        // The engine already exists at this point, which bindings that ask for Engine::Current()
        // depend on.
        if (options.bindProject) options.bindProject(*project);
        root.emplace(engine, project);
    }

    // Members are destroyed from the bottom up, so their order matters: polling goes before the
    // engine and the transport it was given, and the data folder goes last, when the engine can no
    // longer write to it.
    DataFolder data;
    std::shared_ptr<platform::CurlHttpTransport> transport;
    platform::Engine engine;
    std::optional<platform::HttpPolling> polling;
    std::shared_ptr<kernel::DiContainer> project;
    std::optional<kernel::CompositionRoot> root;
};

SelfTestRunner::SelfTestRunner(Options options) : options_(std::move(options)) {}

SelfTestRun SelfTestRunner::Run(const SelfTestDeclaration& test) const {
    SelfTestRun run{test, {}, 0};
    if (test.usesServer && options_.serverUrl.empty()) {
        run.result.Fail("it needs a game server, and the run has none");
        return run;
    }
    // The device's clock moves with the frames, from the whole second it reads now.
    platform::FixedWallClock clock(platform::DateTime::FromUnixSeconds(platform::WallClock::Get().UnixSeconds()));
    platform::WallClock::Scope useClock(clock);
    // Built inside the clock's scope, so the engine is created and destroyed while the fixed clock
    // is in force.
    World world(options_);
    platform::Engine& engine = world.engine;
    const auto& transport = world.transport;
    {
        // Opened outside the try, so it still covers the handlers below, and closed before the
        // world is torn down.
        IntegrationTest::Listening listening(run.result);
        try {
            platform::Scene* scene = engine.LoadScene(test.scene, platform::LoadSceneMode::Single);
            if (!scene) {
                run.result.Fail("no test scene " + test.scene + " in " + options_.contentRoot + "/scenes");
                return run;
            }
            auto component = engine.registry().Create(test.name);
            if (!component) {
                run.result.Fail("no component type " + test.name + " is registered");
                return run;
            }
            scene->CreateRoot(kHostName)->AttachComponent(std::move(component));
            const double limit = test.timeLimit ? *test.timeLimit : options_.defaultLimit;
            const double start = engine.time();
            bool silent = false;  // the server let a request wait past the patience
            while (true) {
                // Checked before a frame, so a result from the last frame beats the time-out; a
                // limit of 0 ends the test before its first frame.
                if (engine.time() - start >= limit) {
                    run.seconds = engine.time() - start;
                    run.result.TimeOut("no result within " + Seconds(limit) +
                                       (test.timeLimit ? std::string() : " (the runner's bound)"));
                    break;
                }
                const double frameStart = engine.time();
                // A server that answers costs no game time, however slow the
                // machine; one silent past the patience lets the frames run on.
                if (transport && transport->inFlight() > 0) {
                    // The full patience is spent once. After that a frame waits at most about its
                    // own length, at 1/60 s int(16.67) + 1 = 17 ms, until a frame starts with no
                    // request on the way.
                    if (!silent)
                        silent = !transport->WaitForReply(kAnswerPatienceMilliseconds);
                    else
                        transport->WaitForActivity(static_cast<int>(options_.frameTime * 1000) + 1);
                } else {
                    silent = false;
                }
                // The clock moves after the step, so the first frame still reads the starting
                // second.
                engine.Step(options_.frameTime);
                clock.AdvanceSeconds(options_.frameTime);
                if (run.result.reported()) {
                    // A result in the first frame counts 0 s, one in the third about 0.03 s.
                    run.seconds = frameStart - start;  // the game time the test had before its frame
                    break;
                }
            }
            // Still inside the try, so an exception from the hook fails the test; a test ended by
            // an exception skips the hook.
            if (options_.inspectScene) options_.inspectScene(Test::SceneContainer());
        } catch (const std::exception& e) {
            run.result.FailByException(e.what());
        } catch (...) {
            run.result.FailByException("an exception of unknown type");
        }
    }
    return run;
}

bool SelfTestRunner::Open(const std::string& sceneName, const std::function<void(platform::Engine&)>& drive) const {
    World world(options_);
    if (!world.engine.LoadScene(sceneName, platform::LoadSceneMode::Single)) return false;
    if (drive) drive(world.engine);
    return true;
}

std::vector<SelfTestRun> SelfTestRunner::RunAll(const std::vector<SelfTestDeclaration>& tests,
                                                const std::function<void(const SelfTestRun&)>& onRun) const {
    std::vector<SelfTestRun> runs;
    for (const auto& test : tests) {
        runs.push_back(Run(test));
        // The reference holds only during the call, since the next push_back may move the runs.
        if (onRun) onRun(runs.back());
    }
    return runs;
}

std::string SelfTestRunner::Line(const SelfTestRun& run) {
    std::string line = std::string(run.result.passed() ? "PASS " : "FAIL ") + run.test.scene + "/" + run.test.name +
                       " (" + Seconds(run.seconds) + ")";
    if (!run.result.passed()) {
        line += std::string(" ") + TestOutcomeName(run.result.outcome());
        const auto& reasons = run.result.reasons();
        for (size_t i = 0; i < reasons.size(); ++i) line += (i == 0 ? ": " : "; ") + reasons[i];
    }
    return line;
}

std::string SelfTestRunner::Total(const std::vector<SelfTestRun>& runs) {
    size_t passed = 0;
    for (const auto& r : runs) passed += r.result.passed() ? 1 : 0;
    return "self-tests: " + std::to_string(passed) + " passed, " + std::to_string(runs.size() - passed) +
           " failed (" + std::to_string(runs.size()) + " run)";
}

bool SelfTestRunner::AllPassed(const std::vector<SelfTestRun>& runs) {
    for (const auto& r : runs)
        if (!r.result.passed()) return false;
    // An empty list is not a pass, so a name that matches no test cannot look like success.
    return !runs.empty();
}

}  // namespace devtools
