#pragma once
// Runs declared self-tests headless, each in a fresh engine with its own
// project container (preferences in memory, the packaged texts) and its own
// data folder (a new temporary one holding a copy of the content's
// "selftests/data", where the tests' fixture files are), loading its
// test scene alone and adding the test's component to it, then stepping the
// engine with a fixed frame time until the test has a result or its time is
// up. A result is collected at the end of the frame it came in, so a failure
// reported later in that frame still counts; an uncaught exception fails the
// test by exception and ends it.
//
// The device's wall clock follows the stepped game time during a test (it
// starts at the whole second of the real clock), so clocks read through it
// count the same seconds as the test's timed waits. With a network, each
// test's project container takes a new HTTP transport, the engine polls
// it once a frame, and while a request is on the way a frame first waits for
// its answer, up to kAnswerPatienceMilliseconds of real time: a server that
// answers costs the test no game time, however loaded the machine, so a
// verdict does not hang on the machine's speed. A server silent past the
// patience counts as silent until it answers: frames then wait at most their
// own length, and the time limit bounds the real time a test waits for it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/SelfTestDeclarations.h"

namespace kernel {
class DiContainer;
}
namespace platform {
class ComponentRegistry;
class Engine;
}

namespace devtools {

struct SelfTestRun {
    SelfTestDeclaration test;
    TestResult result;
    double seconds = 0;  // game time from the first frame to the result
};

class SelfTestRunner {
public:
    static constexpr int kAnswerPatienceMilliseconds = 2500;

    struct Options {
        std::string contentRoot = "content";
        // Registers the scene components the test scenes use.
        std::function<void(platform::ComponentRegistry&)> registerComponents;
        // Adds project bindings made in code, after the runner's own.
        std::function<void(kernel::DiContainer&)> bindProject;
        // Copied into each test's data folder; empty: <contentRoot>/selftests/data.
        std::string dataSeed;
        float frameTime = 1.0f / 60.0f;
        // The bound of a test declared without a time limit, so a test that
        // never reports cannot hang the run.
        double defaultLimit = 60;
        // Whether the tests talk to a game server: each one then gets an HTTP transport of its own.
        bool network = false;
        // The game server of the tests that use one ("http://127.0.0.1:PORT/"):
        // bound as SelfTestServer, and the bundle downloads go through HTTP to
        // a cache in the test's data folder. Empty: those tests fail at once.
        std::string serverUrl;
        // Sees the test scene's container once the test has its result (or
        // its time is up), before the engine goes: for checking what it left.
        std::function<void(kernel::DiContainer&)> inspectScene;
    };

    explicit SelfTestRunner(Options options);

    SelfTestRun Run(const SelfTestDeclaration& test) const;
    // The declared tests in order, or the one named; `onRun` sees each result as it comes.
    std::vector<SelfTestRun> RunAll(const std::vector<SelfTestDeclaration>& tests,
                                    const std::function<void(const SelfTestRun&)>& onRun = {}) const;

    // Opens a scene alone as a developer drives it by hand: the engine, the
    // project container and the data folder a test gets, but no test
    // component and the device's own clock; `drive` runs its frames (a
    // window's loop) and the scene goes when it returns. False, with nothing
    // run, when the content has no such scene.
    bool Open(const std::string& sceneName, const std::function<void(platform::Engine&)>& drive) const;

    // "PASS TestJson/TestSerializeJson (0.02 s)", "FAIL ... failed: why; why".
    static std::string Line(const SelfTestRun& run);
    // "self-tests: 9 passed, 1 failed (10 run)".
    static std::string Total(const std::vector<SelfTestRun>& runs);
    static bool AllPassed(const std::vector<SelfTestRun>& runs);

private:
    class World;
    Options options_;
};

}  // namespace devtools
