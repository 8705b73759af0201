/*
 * Collects what a running test reports into one result. A Listening object makes its TestResult
 * the current one and joins the log's sinks; the static reports look up that result on each call.
 * Listeners are chained through previous_, so they must end in the reverse order of their start.
 */
#include "devtools/selftests/IntegrationTest.h"

namespace devtools {
namespace {

// These two change together: g_result is the result of g_listening, and null when nothing listens.
IntegrationTest::Listening* g_listening = nullptr;
TestResult* g_result = nullptr;

}  // namespace

const char* TestOutcomeName(TestOutcome outcome) {
    switch (outcome) {
        case TestOutcome::None: return "no result";
        case TestOutcome::Passed: return "passed";
        case TestOutcome::Failed: return "failed";
        case TestOutcome::FailedByException: return "failed by exception";
        case TestOutcome::TimedOut: return "timed out";
    }
    return "?";
}

void TestResult::Pass() {
    if (outcome_ == TestOutcome::None) outcome_ = TestOutcome::Passed;
}

void TestResult::Fail(std::string_view reason) {
    // An exception or a time-out is the stronger word on a failed test.
    if (outcome_ == TestOutcome::None || outcome_ == TestOutcome::Passed) outcome_ = TestOutcome::Failed;
    if (!reason.empty()) reasons_.emplace_back(reason);
}

// Replaces whatever stood before, a pass included.
void TestResult::FailByException(std::string_view what) {
    outcome_ = TestOutcome::FailedByException;
    reasons_.emplace_back(what);
}

// Sets the outcome only when there is none, but keeps the reason in either case: a failed test
// that then times out stays Failed and lists both reasons.
void TestResult::TimeOut(std::string_view why) {
    if (outcome_ == TestOutcome::None) outcome_ = TestOutcome::TimedOut;
    reasons_.emplace_back(why);
}

TestResult* IntegrationTest::Current() { return g_result; }

void IntegrationTest::Pass() {
    if (auto* r = Current())
        r->Pass();
    else
        platform::Log::Info("#IntegrationTest# pass (no runner)");
}

void IntegrationTest::Fail() {
    if (auto* r = Current())
        r->Fail();
    else
        platform::Log::Info("#IntegrationTest# fail (no runner)");
}

void IntegrationTest::Fail(const std::string& reason) {
    if (auto* r = Current()) r->Fail(reason);
    // Logged as Info, because an error line would come back through Listening::Write and record
    // the reason a second time.
    if (!reason.empty()) platform::Log::Info("#IntegrationTest# " + reason);
}

void IntegrationTest::Assert(bool condition) {
    if (!condition) Fail();
}

void IntegrationTest::Assert(bool condition, const std::string& message) {
    if (!condition) Fail(message);
}

// previous_ is read before the globals change, so the destructor can bring the outer listener
// back.
IntegrationTest::Listening::Listening(TestResult& result) : result_(result), previous_(g_listening) {
    g_listening = this;
    g_result = &result_;
    platform::Log::AddSink(this);
}

IntegrationTest::Listening::~Listening() {
    platform::Log::RemoveSink(this);
    g_listening = previous_;
    g_result = previous_ ? &previous_->result_ : nullptr;
}

void IntegrationTest::Listening::Write(platform::LogLevel level, std::string_view text) {
    // An outer listener remains a sink while an inner one lives; the second condition keeps an
    // error line from failing both results.
    if (level == platform::LogLevel::Error && g_listening == this) result_.Fail(text);
}

}  // namespace devtools
