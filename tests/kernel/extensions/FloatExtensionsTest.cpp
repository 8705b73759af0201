/*
 * Checks the helpers that turn floating-point numbers into time texts and grouped number texts.
 * Times go through whole seconds first, so rounding and out-of-range values are settled before any
 * text is built. The dot form takes its symbols from the device language set by a scope, while the
 * space form gives the same text in each language tried.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "kernel/extensions/FloatExtensions.h"
#include "platform/device/DeviceLocale.h"
#include "platform/text/CultureInfo.h"

namespace kernel {
namespace {

TEST(FloatExtensionsTest, TimeTextsUseTheSecondsRoundedDown) {
    EXPECT_EQ(FloatExtensions::ToCronometer(125.9f), "2:05");
    EXPECT_EQ(FloatExtensions::ToShortReadableTime(3725.99f), "1h 2m 5s");
    EXPECT_EQ(FloatExtensions::ToShortReadableTime(0.5f), "0s");
    // Rounding goes towards minus infinity, so -0.5 becomes -1; a plain cast would give 0.
    EXPECT_EQ(FloatExtensions::ToShortReadableTime(-0.5f), "-1s");
    // Too large a value saturates and NaN gives 0, since converting either directly to int32_t is
    // undefined behaviour.
    EXPECT_EQ(FloatExtensions::WholeSeconds(1e20), INT32_MAX);
    EXPECT_EQ(FloatExtensions::WholeSeconds(std::nan("")), 0);
}

TEST(FloatExtensionsTest, DotSeparatedUsesTheDeviceCultureSpaceSeparatedBlanks) {
    struct Case {
        const char* language;
        const char* expected;
    } cases[] = {{"English", "1,234.50"}, {"Spanish", "1.234,50"}, {"German", "1.234,50"}};
    for (const auto& c : cases) {
        platform::FixedDeviceLocale device(c.language);
        platform::DeviceLocale::Scope use(device);
        EXPECT_EQ(FloatExtensions::ToDotSeparated(1234.5f), c.expected) << c.language;
        EXPECT_EQ(FloatExtensions::ToSpaceSeparated(1234.5f), "1 234.50") << c.language;
    }
    platform::FixedDeviceLocale english("English");
    platform::DeviceLocale::Scope use(english);
    EXPECT_EQ(FloatExtensions::ToDotSeparated(99.5f, "N0"), "100");
    EXPECT_EQ(FloatExtensions::ToSpaceSeparated(1234567.0f, "#,0"), "1 234 567");
}

}  // namespace
}  // namespace kernel
