// The runner's rules, shown with self-tests made to pass, fail, throw, log an
// error or never answer, in a test scene of their own.
#include "devtools/selftests/SelfTestRunner.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/Test.h"
#include "kernel/KernelComponents.h"
#include "kernel/json/IJsonSystem.h"
#include "platform/device/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"

namespace devtools {
namespace {

// A plain self-test that makes the reports of its table in its start.
template <int N>
class Reporting : public platform::Component {
public:
    // Static because the runner creates the component itself from its type name; a test can only
    // hand over its steps through the type. The number N gives each instantiation a separate list.
    static inline std::vector<std::function<void()>> steps;
    void Start() override {
        // All steps run inside one Start, so their reports fall in the same frame.
        for (auto& s : steps) s();
    }
};

class Throwing : public platform::Component {
public:
    void Start() override { throw std::runtime_error("the scene lacks a binding"); }
};

// Makes no report at all, so only a time limit can end its run.
class Silent : public platform::Component {};

// Answers from a routine one second after its start, which lies between the limits of 0.5 and 2
// seconds it is run with.
class PassesAfterASecond : public platform::Component {
public:
    void Start() override { StartRoutine(Run()); }
    platform::Routine Run() {
        co_await platform::WaitSeconds(1);
        IntegrationTest::Pass();
    }
};

// The order of the base's steps and what the container gave it.
class Ordered : public Test {
public:
    static inline std::vector<std::string> log;
    // The two starting values differ, so comparing them cannot succeed by accident when neither
    // step has run.
    static inline long long frameOfDoTest = -1, frameOfCleanData = -2;
    void Inject(kernel::DiContainer& container) override { json = container.Resolve<kernel::IJsonSystem>(); }
    std::shared_ptr<kernel::IJsonSystem> json;

protected:
    // The text records whether Inject had already supplied the service, which lets the log prove
    // that injection comes before setup.
    void SetupData() override { log.push_back(json ? "SetupData with json" : "SetupData"); }
    void DoTest() override {
        log.push_back("DoTest");
        frameOfDoTest = platform::Engine::Current().frameCount();
        StartRoutine(Later());
    }
    void CleanData() override {
        log.push_back("CleanData");
        frameOfCleanData = platform::Engine::Current().frameCount();
    }
    platform::Routine Later() {
        // The wait moves the rest to a following frame, so "later" is logged, and the pass
        // reported, after CleanData has run.
        co_await platform::NextFrame();
        log.push_back("later");
        IntegrationTest::Pass();
    }
};

// Writes a preference, after checking that none was there.
class RemembersPreference : public platform::Component {
public:
    void Start() override {
        auto preferences = Test::SceneContainer().Resolve<platform::IPreferenceStore>();
        // A false assertion does not stop Start, but the failure it records outweighs the pass
        // reported below.
        IntegrationTest::Assert(!preferences->HasKey("seen"), "a preference of an earlier test");
        preferences->SetString("seen", "yes");
        IntegrationTest::Pass();
    }
};

class SelfTestRunnerTest : public ::testing::Test {
protected:
    // Writes a scene holding only a context and an installer, with no self-test in it; the runner
    // adds the one named. The static lists outlive a test, so they are emptied here to keep one
    // test's entries out of the next.
    SelfTestRunnerTest() {
        content.Write("scenes/TestFrame.json",
                      R"({"objects": [{"name": "SceneContext", "components": [{"type": "SceneContext"}, {"type": "DIJsonInstaller"}]}]})");
        Reporting<0>::steps.clear();
        Ordered::log.clear();
    }
    // Runs one self-test with a fresh runner and registration. A limit of nullopt leaves the
    // default of 5 seconds in force. The declaration takes the scene before the name, unlike the
    // parameters here.
    SelfTestRun Run(const std::string& name, std::optional<double> limit = 2, const std::string& scene = "TestFrame") {
        SelfTestRunner::Options options;
        options.contentRoot = content.root();
        options.defaultLimit = 5;
        options.registerComponents = [](platform::ComponentRegistry& r) {
            kernel::RegisterKernelComponents(r);
            r.Register<Reporting<0>>("Reporting");
            r.Register<Throwing>("Throwing");
            r.Register<Silent>("Silent");
            r.Register<PassesAfterASecond>("PassesAfterASecond");
            r.Register<Ordered>("Ordered");
            r.Register<RemembersPreference>("RemembersPreference");
        };
        return SelfTestRunner(options).Run({scene, name, limit});
    }
    testsupport::TempContent content;
    platform::CapturingLogSink log;
};

TEST_F(SelfTestRunnerTest, ReportsCombineAsTheRunnerCollectsThem) {
    struct Case {
        const char* what;
        std::vector<std::function<void()>> steps;
        TestOutcome outcome;
        std::vector<std::string> reasons;
    };
    // A failure wins whether it comes before or after a pass. Assertions do not end the test: of
    // three false ones, the second has no text, so the reasons are "first" and "third". An error
    // line in the log counts as a failure and becomes its reason, while a warning does not.
    const std::vector<Case> cases = {
        {"a pass", {[] { IntegrationTest::Pass(); }}, TestOutcome::Passed, {}},
        {"a failure after a pass of the same frame", {[] { IntegrationTest::Pass(); }, [] { IntegrationTest::Fail("late"); }},
         TestOutcome::Failed, {"late"}},
        {"a pass after a failure", {[] { IntegrationTest::Fail(); }, [] { IntegrationTest::Pass(); }}, TestOutcome::Failed, {}},
        {"a held assertion, then a pass", {[] { IntegrationTest::Assert(true, "never"); }, [] { IntegrationTest::Pass(); }},
         TestOutcome::Passed, {}},
        {"two false assertions go on to the next step",
         {[] { IntegrationTest::Assert(false, "first"); }, [] { IntegrationTest::Assert(false); },
          [] { IntegrationTest::Assert(false, "third"); }, [] { IntegrationTest::Pass(); }},
         TestOutcome::Failed, {"first", "third"}},
        {"an error line in the log", {[] { platform::Log::Error("#Bus# broken"); }, [] { IntegrationTest::Pass(); }},
         TestOutcome::Failed, {"#Bus# broken"}},
        {"a warning line is no failure", {[] { platform::Log::Warning("odd"); }, [] { IntegrationTest::Pass(); }},
         TestOutcome::Passed, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reporting<0>::steps = c.steps;
        SelfTestRun run = Run("Reporting");
        EXPECT_EQ(run.result.outcome(), c.outcome);
        EXPECT_EQ(run.result.reasons(), c.reasons);
    }
}

TEST_F(SelfTestRunnerTest, AReasonIsWrittenToTheLog) {
    // The second failure has an empty reason; the text of the first must still be logged exactly
    // once.
    Reporting<0>::steps = {[] { IntegrationTest::Fail("Login error"); }, [] { IntegrationTest::Fail(""); }};
    Run("Reporting");
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Login error"), 1u);
}

TEST_F(SelfTestRunnerTest, SilenceIsAFailureAtTheTimeLimit) {
    SelfTestRun run = Run("Silent", 0.5);
    EXPECT_EQ(run.result.outcome(), TestOutcome::TimedOut);
    EXPECT_NEAR(run.seconds, 0.5, 0.02);
    // Without a limit of its own the runner's bound ends it.
    run = Run("Silent", std::nullopt);
    EXPECT_EQ(run.result.outcome(), TestOutcome::TimedOut);
    EXPECT_NEAR(run.seconds, 5, 0.02);
    // The printed line tells a run ended by the runner's default from one that overran a limit of
    // its own.
    EXPECT_NE(SelfTestRunner::Line(run).find("the runner's bound"), std::string::npos);
}

TEST_F(SelfTestRunnerTest, AnAnswerOnALaterFrameCountsWithinTheLimit) {
    // The same answer after one second passes under a limit of 2 and comes too late under 0.5.
    EXPECT_EQ(Run("PassesAfterASecond", 2).result.outcome(), TestOutcome::Passed);
    EXPECT_EQ(Run("PassesAfterASecond", 0.5).result.outcome(), TestOutcome::TimedOut);
}

TEST_F(SelfTestRunnerTest, AnUncaughtExceptionFailsTheTestByException) {
    SelfTestRun run = Run("Throwing");
    EXPECT_EQ(run.result.outcome(), TestOutcome::FailedByException);
    EXPECT_EQ(run.result.reasons(), std::vector<std::string>{"the scene lacks a binding"});
    // The exception's text serves as the reason, and the time is zero because the throw happens in
    // Start.
    EXPECT_EQ(SelfTestRunner::Line(run),
              "FAIL TestFrame/Throwing (0.00 s) failed by exception: the scene lacks a binding");
}

TEST_F(SelfTestRunnerTest, AMissingSceneOrTestTypeFails) {
    SelfTestRun run = Run("Silent", 2, "TestNowhere");
    EXPECT_EQ(run.result.outcome(), TestOutcome::Failed);
    ASSERT_FALSE(run.result.reasons().empty());
    // Only the last reason is compared, which leaves room for others recorded before it, such as
    // error lines from the failed load.
    EXPECT_EQ(run.result.reasons().back(), "no test scene TestNowhere in " + content.root() + "/scenes");
    EXPECT_EQ(Run("TestNobody").result.reasons(), std::vector<std::string>{"no component type TestNobody is registered"});
}

TEST_F(SelfTestRunnerTest, TheBaseInjectsThenSetsUpTestsAndCleansInOneFrame) {
    SelfTestRun run = Run("Ordered");
    EXPECT_TRUE(run.result.passed());
    // DoTest starts its routine, which stops at its first wait, so CleanData runs before "later".
    // A self-test that answers from a routine must not rely on data that CleanData removes.
    EXPECT_EQ(Ordered::log, (std::vector<std::string>{"SetupData with json", "DoTest", "CleanData", "later"}));
    EXPECT_EQ(Ordered::frameOfDoTest, Ordered::frameOfCleanData);
}

// The component fails if it finds the key it writes itself. A store shared between runs would
// therefore let the first run pass and fail the second.
TEST_F(SelfTestRunnerTest, EachTestHasItsOwnPreferences) {
    EXPECT_TRUE(Run("RemembersPreference").result.passed());
    EXPECT_TRUE(Run("RemembersPreference").result.passed());
}

TEST_F(SelfTestRunnerTest, TheTotalCountsPassesAndFailures) {
    Reporting<0>::steps = {[] { IntegrationTest::Pass(); }};
    SelfTestRunner::Options options;
    options.contentRoot = content.root();
    options.registerComponents = [](platform::ComponentRegistry& r) {
        kernel::RegisterKernelComponents(r);
        r.Register<Reporting<0>>("Reporting");
        r.Register<Throwing>("Throwing");
    };
    std::vector<std::string> lines;
    // The callback receives each run, giving two lines here, while the returned list feeds the
    // total: one pass, one failure, two run.
    auto runs = SelfTestRunner(options).RunAll({{"TestFrame", "Reporting", 2}, {"TestFrame", "Throwing", 2}},
                                               [&](const SelfTestRun& r) { lines.push_back(SelfTestRunner::Line(r)); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "PASS TestFrame/Reporting (0.00 s)");
    EXPECT_EQ(SelfTestRunner::Total(runs), "self-tests: 1 passed, 1 failed (2 run)");
    EXPECT_FALSE(SelfTestRunner::AllPassed(runs));
    // An empty list does not count as passed, so a selection that matches no self-test cannot look
    // like success.
    EXPECT_FALSE(SelfTestRunner::AllPassed({}));
}

// Scene names are tried before test names. "TestBundles" is both, so it yields the two tests of
// that scene and not just the one with its name, while "TestSerializeJson" is no scene and yields
// itself. An unknown name gives an empty list.
TEST(SelfTestDeclarationsTest, ANameTakesTheTestsOfItsSceneElseTheTestOfThatName) {
    struct Case {
        const char* name;
        std::vector<std::string> tests;
    } cases[] = {
        {"TestBundles", {"TestBundles", "TestBundleProvider"}},  // a scene first, though a test has its name
        {"TestJson", {"TestSerializeJson", "TestDeserializeJson", "TestPopulateJson"}},
        {"TestSerializeJson", {"TestSerializeJson"}},
        {"TestNobody", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const auto& d : SelfTestDeclarations::Named(c.name)) names.push_back(d.name);
        EXPECT_EQ(names, c.tests) << c.name;
    }
    const auto* provider = SelfTestDeclarations::Find("TestBundleProvider");
    ASSERT_NE(provider, nullptr);
    EXPECT_EQ(provider->timeLimit, 30);
}

}  // namespace
}  // namespace devtools
