#pragma once
// EXPECT_MISUSE(statement, text): `statement` is a misuse of the framework
// (platform::Misuse) whose message holds `text` (a death-test pattern: keep it
// to plain words). Debug and sanitizer builds stop there, which the death test
// checks; release builds log it and go on (an exception that stands in for a
// missing result is swallowed here).
#include <gtest/gtest.h>

#include <exception>

#include "platform/core/Log.h"
#include "platform/core/Misuse.h"

#define EXPECT_MISUSE(statement, text)                                                \
    do {                                                                              \
        if constexpr (platform::kMisuseStops) {                                       \
            GTEST_FLAG_SET(death_test_style, "threadsafe");                           \
            EXPECT_DEATH({ statement; }, (text));                                     \
        } else {                                                                      \
            platform::CapturingLogSink misuseLog;                                     \
            try {                                                                     \
                statement;                                                            \
            } catch (const std::exception&) {                                         \
            }                                                                         \
            EXPECT_TRUE(misuseLog.Contains(platform::LogLevel::Error, (text))) << (text); \
        }                                                                             \
    } while (0)
