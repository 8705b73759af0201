#pragma once
// How a self-test reports to the runner that runs it. The five reports are
// plain calls that return to the test, which goes on with its next step:
//
//   IntegrationTest::Pass();
//   IntegrationTest::Fail("Sync error");
//   IntegrationTest::Assert(count == 0, "Element not removed properly.");
//
// How they combine: a pass is taken only while the test has no result yet; a
// failure always makes it failed, also after a pass the runner has not
// collected yet; an error line in the log while the test runs fails it too.
// Reports made while no runner listens are only logged.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace devtools {

enum class TestOutcome { None, Passed, Failed, FailedByException, TimedOut };

const char* TestOutcomeName(TestOutcome outcome);

// The result of one running test, as its reports leave it.
class TestResult {
public:
    TestOutcome outcome() const { return outcome_; }
    bool passed() const { return outcome_ == TestOutcome::Passed; }
    bool reported() const { return outcome_ != TestOutcome::None; }
    // Every failure's reason (a failure without one adds nothing), in order.
    const std::vector<std::string>& reasons() const { return reasons_; }

    void Pass();
    void Fail(std::string_view reason = {});
    void FailByException(std::string_view what);
    void TimeOut(std::string_view why);

private:
    TestOutcome outcome_ = TestOutcome::None;
    std::vector<std::string> reasons_;
};

class IntegrationTest {
public:
    static void Pass();
    static void Fail();
    // A non-empty reason is also written to the log.
    static void Fail(const std::string& reason);
    static void Assert(bool condition);
    static void Assert(bool condition, const std::string& message);

    // The result the reports go to while it lives, and the log's error lines
    // with it; one at a time (a second one takes over until it ends).
    class Listening : public platform::ILogSink {
    public:
        explicit Listening(TestResult& result);
        ~Listening() override;
        Listening(const Listening&) = delete;
        Listening& operator=(const Listening&) = delete;
        void Write(platform::LogLevel level, std::string_view text) override;

    private:
        TestResult& result_;
        Listening* previous_;
    };

private:
    static TestResult* Current();
};

}  // namespace devtools
