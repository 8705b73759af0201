/*
 * Drives AssertionSystem through passing and failing checks and reads the reports it sends to a
 * recording analytics provider. A check has two separate results: the bool it returns and the
 * report, which the error mode and the settings decide. The tests share one fixture whose settings
 * and provider stay reachable after the system is built, so a test can change the first and
 * inspect the second. The last test builds the same system through the container instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "RecordingAnalytics.h"
#include "kernel/assertions/AssertionSystem.h"
#include "kernel/assertions/DiAssertionSystemInstaller.h"
#include "kernel/di/DiContainer.h"
#include "platform/text/CultureInfo.h"

namespace kernel {
namespace {

// Has no equality operator, only a text. Two crates with three apples therefore print alike as
// Crate(3) but count as different objects, which the table below relies on.
struct Crate {
    int apples = 0;
    std::string ToString() const { return "Crate(" + std::to_string(apples) + ")"; }
};

class AssertionSystemTest : public ::testing::Test {
protected:
    // Default settings must have reports switched on, as the tests that expect a report do not set
    // the flag.
    std::shared_ptr<AssertionSystemSettings> settings = std::make_shared<AssertionSystemSettings>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics =
        std::make_shared<testsupport::RecordingAnalytics>();
    // Declared last because members are initialized in declaration order, and this one takes the
    // two pointers above.
    AssertionSystem asserts{settings, analytics};
};

// The "Expected: ... Received: ..." line of the last report.
std::string ValuesLine(const ErrorEvent& e) {
    // For "Code mismatch\nExpected: 0 Received: 5\nStack: " the first line break is at 13 and the
    // second at 37, so 37 - 13 - 1 = 23 characters are taken from position 14. The check's own
    // message must be a single line, or its second line would be returned instead.
    const size_t first = e.Message.find('\n');
    return e.Message.substr(first + 1, e.Message.find('\n', first + 1) - first - 1);
}

TEST_F(AssertionSystemTest, AFailedCheckSendsOneReportWithMessageValuesAndStack) {
    EXPECT_FALSE(asserts.IsEqual(0, 5, "Code mismatch"));
    ASSERT_EQ(analytics->errors.size(), 1u);
    const ErrorEvent& e = analytics->errors[0];
    EXPECT_EQ(e.Name, "ASSERTION_FAILED");
    EXPECT_EQ(e.Severity, ErrorEvent::ESeverity::Debug);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The stack text after it varies and is left out of the comparison.
    EXPECT_EQ(e.Message.rfind("Code mismatch\nExpected: 0 Received: 5\nStack: ", 0), 0u) << e.Message;
    // A longer message than the prefix means that some stack text follows.
    EXPECT_GT(e.Message.size(), std::string("Code mismatch\nExpected: 0 Received: 5\nStack: ").size());
    // With no message given, the report opens with a default heading.
    asserts.IsTrue(false);
    EXPECT_EQ(analytics->errors[1].Message.rfind("Failed Assertion\n", 0), 0u);
}

TEST_F(AssertionSystemTest, OutcomesReportsAndTexts) {
    Crate a{3}, b{3};
    const Crate* none = nullptr;
    using M = EErrorMode;
    // Each row runs one check through the interface and states outcome and report apart. By
    // default a report goes out when the check fails; with OnTrue it goes out when the check
    // holds, so IsTrue(false) under OnTrue returns false and sends nothing. A null text prints as
    // nothing but still differs from an empty one, while a null object prints as "null".
    struct Case {
        const char* name;
        std::function<bool(IAssertionSystem&)> check;
        bool outcome;
        const char* values;  // nullptr: nothing is sent
    } cases[] = {
        {"ints equal", [](auto& s) { return s.IsEqual(7, 7); }, true, nullptr},
        {"ints equal on true", [](auto& s) { return s.IsEqual(7, 7, "m", M::OnTrue); }, true,
         "Expected: Not 7 Received: 7"},
        {"floats close", [](auto& s) { return s.IsEqual(1.0f, 1.0000001f); }, true, nullptr},
        {"floats apart", [](auto& s) { return s.IsEqual(1.5f, 2.25f); }, false,
         "Expected: 1.5 Received: 2.25"},
        {"zero floats", [](auto& s) { return s.IsEqual(0.0f, 0.0f); }, true, nullptr},
        {"texts", [](auto& s) { return s.IsEqual("pear", "plum"); }, false, "Expected: pear Received: plum"},
        {"null text", [](auto& s) { return s.IsEqual(std::nullopt, "x"); }, false, "Expected:  Received: x"},
        {"two null texts", [](auto& s) { return s.IsEqual(std::nullopt, std::nullopt); }, true, nullptr},
        {"empty and null text differ", [](auto& s) { return s.IsEqual("", std::nullopt); }, false,
         "Expected:  Received: "},
        {"distinct equal objects", [&](auto& s) { return s.IsEqual(&a, &b); }, false,
         "Expected: Crate(3) Received: Crate(3)"},
        {"same object", [&](auto& s) { return s.IsEqual(&a, &a); }, true, nullptr},
        {"null object", [&](auto& s) { return s.IsEqual(none, &a); }, false,
         "Expected: null Received: Crate(3)"},
        {"null object on true", [&](auto& s) { return s.IsEqual(none, none, "m", M::OnTrue); }, true,
         "Expected: Not null Received: null"},
        {"objects not equal", [&](auto& s) { return s.IsNotEqual(&a, &a); }, false,
         "Expected: Not Crate(3) Received: Crate(3)"},
        {"objects not equal on true", [&](auto& s) { return s.IsNotEqual(&a, &b, "m", M::OnTrue); }, true,
         "Expected: Not Not Crate(3) Received: Crate(3)"},
        {"null not equal", [&](auto& s) { return s.IsNotEqual(none, none); }, false,
         "Expected: Not null Received: null"},
        {"null not equal on true", [&](auto& s) { return s.IsNotEqual(none, &a, "m", M::OnTrue); }, true,
         "Expected: null Received: Crate(3)"},
        {"ints not equal", [](auto& s) { return s.IsNotEqual(4, 4); }, false, "Expected: 4 Received: 4"},
        {"ints not equal on true", [](auto& s) { return s.IsNotEqual(4, 5, "m", M::OnTrue); }, true,
         "Expected: Not 4 Received: 5"},
        {"floats not equal", [](auto& s) { return s.IsNotEqual(0.5f, 0.5f); }, false,
         "Expected: NOT 0.5 Received: 0.5"},
        {"floats not equal on true", [](auto& s) { return s.IsNotEqual(0.5f, 1.0f, "m", M::OnTrue); }, true,
         "Expected: NOT Not 0.5 Received: 1"},
        {"texts not equal", [](auto& s) { return s.IsNotEqual("a", "a"); }, false, "Expected: a Received: a"},
        {"true", [](auto& s) { return s.IsTrue(false); }, false, "Expected: true Received: False"},
        {"true on true, false", [](auto& s) { return s.IsTrue(false, "m", M::OnTrue); }, false, nullptr},
        {"true on true, true", [](auto& s) { return s.IsTrue(true, "m", M::OnTrue); }, true,
         "Expected: false Received: True"},
        {"false", [](auto& s) { return s.IsFalse(true); }, false, "Expected: false Received: True"},
        {"false on true", [](auto& s) { return s.IsFalse(false, "m", M::OnTrue); }, true,
         "Expected: true Received: False"},
    };
    for (const auto& c : cases) {
        // The provider is shared by all rows, so old reports must go before the count for this row
        // means anything.
        analytics->errors.clear();
        EXPECT_EQ(c.check(asserts), c.outcome) << c.name;
        if (!c.values) {
            EXPECT_TRUE(analytics->errors.empty()) << c.name;
            continue;
        }
        // Stops the test here if the count is wrong, as the next line reads the first element.
        ASSERT_EQ(analytics->errors.size(), 1u) << c.name;
        EXPECT_EQ(ValuesLine(analytics->errors[0]), c.values) << c.name;
    }
}

TEST_F(AssertionSystemTest, NumbersAreWrittenInTheCurrentCulture) {
    // German writes a decimal comma, so 1.5 must come out as 1,5. The scope has to be alive while
    // the check runs, since that is when the report text is made.
    platform::Culture::Scope german(*platform::CultureInfo::Find("de-DE"));
    asserts.IsEqual(1.5f, 2.5f);
    EXPECT_EQ(ValuesLine(analytics->errors.at(0)), "Expected: 1,5 Received: 2,5");
}

TEST_F(AssertionSystemTest, NothingIsSentWhenReportsAreOff) {
    // The system was built before this change, so it has to consult the shared settings at check
    // time and not keep a copy of the flag.
    settings->SendAnalyticOnError = false;
    Crate a;
    EXPECT_FALSE(asserts.IsEqual(0, 5));
    EXPECT_TRUE(asserts.IsTrue(true, "m", EErrorMode::OnTrue));
    // Switching reports off leaves the outcome alone: the same object is still not unequal to
    // itself.
    EXPECT_FALSE(asserts.IsNotEqual(&a, &a));
    EXPECT_TRUE(analytics->errors.empty());
}

TEST(DiAssertionSystemInstallerTest, BindsOneInstanceUnderBothTypes) {
    DiContainer container;
    container.BindInstance(std::make_shared<AssertionSystemSettings>());
    auto analytics = std::make_shared<testsupport::RecordingAnalytics>();
    container.BindInstance<IAnalyticsProvider>(analytics);
    DiAssertionSystemInstaller().InstallBindings(container);
    auto viaInterface = container.Resolve<IAssertionSystem>();
    // Both resolved pointers must name one object; separate instances would mean the two types do
    // not share a binding.
    EXPECT_EQ(viaInterface.get(), container.Resolve<AssertionSystem>().get());
    // A failing check shows that the resolved system uses the provider bound above, and that one
    // failure gives one report.
    viaInterface->IsFalse(true);
    EXPECT_EQ(analytics->errors.size(), 1u);
}

}  // namespace
}  // namespace kernel
