/*
 * Each public check computes its outcome and the two report texts, then passes them to Check,
 * which decides whether to report and returns the outcome unchanged. The error mode thus affects
 * reporting and the wording of the report, not the result. Reports go out through the analytics
 * provider, if there is one and the settings allow it. The texts are built before the decision, so
 * a passing check also pays for them.
 */
#include "kernel/assertions/AssertionSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/StackTrace.h"
#include "platform/text/CompositeFormat.h"
#include "platform/text/CultureInfo.h"
#include "platform/text/NumberFormat.h"

namespace kernel {
namespace {

// Filled with message, expected, received and stack: IsEqual(0, 7, "Bad code") reports "Bad code",
// then "Expected: 0 Received: 7", then the stack.
constexpr const char* kReportFormat = "{0}\nExpected: {1} Received: {2}\nStack: {3}";

// Numbers follow the current culture's format, so the same value may read differently in reports
// from different devices.
std::string Number(int32_t v) {
    return platform::NumberFormat::DefaultText(v, platform::CultureInfo::CurrentCulture().numberFormat);
}
std::string Number(float v) {
    return platform::NumberFormat::DefaultText(v, platform::CultureInfo::CurrentCulture().numberFormat);
}

// "Not " in front of the expected text when the check reports a success.
std::string Expected(EErrorMode mode, const std::string& text) {
    return mode == EErrorMode::OnTrue ? "Not " + text : text;
}

// A null object's own text is empty, so the word is supplied here to keep the report readable.
std::string OrNull(const AssertObject& o) {
    return o.isNull() ? "null" : o.text();
}

std::string Boolean(bool b) {
    return b ? "True" : "False";
}

}  // namespace

// Null settings are replaced by the defaults, which have reporting on, so _settings can be read
// without a test. The provider may stay null; the checks then still work but report nothing.
AssertionSystem::AssertionSystem(std::shared_ptr<const AssertionSystemSettings> settings,
                                 std::shared_ptr<IAnalyticsProvider> analyticsProvider)
    : _settings(settings ? std::move(settings) : std::make_shared<AssertionSystemSettings>()),
      _analyticsProvider(std::move(analyticsProvider)) {}

bool AssertionSystem::Approximately(float expected, float received) {
    const float larger = std::max(std::fabs(expected), std::fabs(received));
    // For 1000 and 1000.0005 the limit is about 0.001 and the difference about 0.0005, so they
    // match. The small floor matters at zero: for 0 and 0 the scaled limit is 0, and the strict
    // "<" would otherwise reject them. NaN matches nothing, and two equal infinities do not match
    // either, since their difference is NaN.
    return std::fabs(expected - received) <
           std::max(0.000001f * larger, 8 * std::numeric_limits<float>::denorm_min());
}

bool AssertionSystem::Check(bool outcome, EErrorMode errorMode, const std::string& errorMessage,
                            const std::string& expectedText, const std::string& receivedText) {
    // With OnFalse, IsEqual(0, 7) has outcome false and is reported; with OnTrue the same call is
    // silent and IsEqual(7, 7) is reported.
    const bool failed = errorMode == EErrorMode::OnFalse ? !outcome : outcome;
    if (failed && _settings->SendAnalyticOnError && _analyticsProvider) {
        // The stack is captured only once a report is certain. The record lives on this stack
        // frame, so its address is valid just for the SendEvent call.
        const ErrorEvent event("ASSERTION_FAILED", ErrorEvent::ESeverity::Debug,
                               platform::Format(kReportFormat, errorMessage, expectedText, receivedText,
                                                platform::CurrentStackTrace()));
        _analyticsProvider->SendEvent(&event);
    }
    return outcome;
}

bool AssertionSystem::IsEqual(AssertObject expected, AssertObject received, const std::string& errorMessage,
                              EErrorMode errorMode) {
    // Compares identity, not content: two separate objects with the same text are unequal, while
    // two nulls are equal.
    return Check(expected.address() == received.address(), errorMode, errorMessage,
                 Expected(errorMode, OrNull(expected)), OrNull(received));
}

bool AssertionSystem::IsEqual(int32_t expected, int32_t received, const std::string& errorMessage,
                              EErrorMode errorMode) {
    return Check(expected == received, errorMode, errorMessage, Expected(errorMode, Number(expected)),
                 Number(received));
}

bool AssertionSystem::IsEqual(float expected, float received, const std::string& errorMessage,
                              EErrorMode errorMode) {
    return Check(Approximately(expected, received), errorMode, errorMessage,
                 Expected(errorMode, Number(expected)), Number(received));
}

bool AssertionSystem::IsEqual(AssertText expected, AssertText received, const std::string& errorMessage,
                              EErrorMode errorMode) {
    // A null text prints as an empty one, so a report on null against "" shows two empty values
    // although they compare as different.
    return Check(expected == received, errorMode, errorMessage, Expected(errorMode, expected.text()),
                 received.text());
}

bool AssertionSystem::IsNotEqual(AssertObject expected, AssertObject received,
                                 const std::string& errorMessage, EErrorMode errorMode) {
    std::string expectedText;
    // With null expected, OnTrue reports when the received object is not null, so the text is
    // "null"; OnFalse reports when it is null, so the text is "Not null".
    if (expected.isNull())
        expectedText = errorMode == EErrorMode::OnTrue ? "null" : "Not null";
    else
        expectedText = "Not " + Expected(errorMode, expected.text());
    return Check(expected.address() != received.address(), errorMode, errorMessage, expectedText,
                 OrNull(received));
}

bool AssertionSystem::IsNotEqual(int32_t expected, int32_t received, const std::string& errorMessage,
                                 EErrorMode errorMode) {
    return Check(expected != received, errorMode, errorMessage, Expected(errorMode, Number(expected)),
                 Number(received));
}

bool AssertionSystem::IsNotEqual(float expected, float received, const std::string& errorMessage,
                                 EErrorMode errorMode) {
    // Negates the same tolerance test as the float IsEqual, so the two give opposite outcomes for
    // any pair; comparing NaN with itself counts as not equal.
    return Check(!Approximately(expected, received), errorMode, errorMessage,
                 "NOT " + Expected(errorMode, Number(expected)), Number(received));
}

bool AssertionSystem::IsNotEqual(AssertText expected, AssertText received, const std::string& errorMessage,
                                 EErrorMode errorMode) {
    return Check(!(expected == received), errorMode, errorMessage, Expected(errorMode, expected.text()),
                 received.text());
}

bool AssertionSystem::IsTrue(bool received, const std::string& errorMessage, EErrorMode errorMode) {
    // The expected word is the value that would have caused no report: under OnTrue a report means
    // true was received, so "false" is expected.
    return Check(received, errorMode, errorMessage, errorMode == EErrorMode::OnTrue ? "false" : "true",
                 Boolean(received));
}

bool AssertionSystem::IsFalse(bool received, const std::string& errorMessage, EErrorMode errorMode) {
    // Returns the negated input: IsFalse(false) gives true and, under OnFalse, reports nothing.
    return Check(!received, errorMode, errorMessage, errorMode == EErrorMode::OnTrue ? "true" : "false",
                 Boolean(received));
}

}  // namespace kernel
