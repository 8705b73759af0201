/*
 * Checks how Format puts its arguments into numbered placeholders, using the current culture for
 * numbers, and how it treats texts it can't read.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"

namespace platform {
namespace {

TEST(CompositeFormatTest, FillsPlaceholdersWithArgumentTexts) {
    EXPECT_EQ(Format("{0}/{1}", 3, 10), "3/10");
    EXPECT_EQ(Format("{0} FPS", 60), "60 FPS");
    // The number picks the argument, so order and repetition are free.
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("{0}[{1}]", std::string("id"), "tpl"), "id[tpl]");
    EXPECT_EQ(Format("{{0}} is {0}", true), "{0} is True");
    EXPECT_EQ(Format("{0}\nExpected: {1} Received: {2}\nStack: {3}", "m", "0", "5", "s"),
              "m\nExpected: 0 Received: 5\nStack: s");
    EXPECT_EQ(Format("{0}", 1.5f), "1.5");
    EXPECT_EQ(Format("no placeholders"), "no placeholders");
    // Holds until the test ends, so 2.5 now gets a decimal comma.
    Culture::Scope spanish(*CultureInfo::Find("es-ES"));
    EXPECT_EQ(Format("{0}", 2.5), "2,5");
}

// With "A" as the sole argument, {1} has no match. Each text comes back whole, with exactly one
// warning.
TEST(CompositeFormatTest, BadFormatTextsStayAsWrittenWithAWarning) {
    struct Case {
        const char* format;
        const char* expected;
    } cases[] = {
        {"{1}", "{1}"},         {"a {x} b", "a {x} b"}, {"open {0", "open {0"},
        {"close }", "close }"}, {"{}", "{}"},           {"{0:N2}", "{0:N2}"},
    };
    for (const auto& c : cases) {
        CapturingLogSink log;
        EXPECT_EQ(Format(c.format, "A"), c.expected) << c.format;
        EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u) << c.format;
    }
}

}  // namespace
}  // namespace platform
