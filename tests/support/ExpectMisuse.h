#pragma once
// EXPECT_MISUSE(statement, text): `statement` is a misuse of the framework
// (platform::Misuse) whose message holds `text` (a death-test pattern: keep it
// to plain words). Debug and sanitizer builds stop there, which the death test
// checks; release builds log it and go on (an exception that stands in for a
// missing result is swallowed here), and an error line must match the same
// pattern.
#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <regex>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Misuse.h"

namespace testsupport {

// Whether an error line of `log` matches `pattern` as the death test would.
inline bool MisuseLogged(const platform::CapturingLogSink& log, const std::string& pattern) {
    const std::regex re(pattern, std::regex::extended);
    const std::vector<std::string> lines = log.Lines(platform::LogLevel::Error);
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return std::regex_search(line, re); });
}

}  // namespace testsupport

#define EXPECT_MISUSE(statement, text)                                      \
    do {                                                                    \
        if constexpr (platform::kMisuseStops) {                             \
            GTEST_FLAG_SET(death_test_style, "threadsafe");                 \
            EXPECT_DEATH({ statement; }, (text));                           \
        } else {                                                            \
            platform::CapturingLogSink misuseLog;                           \
            try {                                                           \
                statement;                                                  \
            } catch (const std::exception&) {                               \
            }                                                               \
            EXPECT_TRUE(testsupport::MisuseLogged(misuseLog, (text))) << (text); \
        }                                                                   \
    } while (0)
