// Every counter of the game groups its digits the same way, the device
// language's: the HUD's money and gems, the prices and capacities, and the
// quest, challenge and daily rewards alike (these once wrote a dot whatever
// the language, 5.000 beside the HUD's 5,000).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "game/model/ExtensionsUtil.h"
#include "kernel/extensions/IntExtensions.h"
#include "platform/device/DeviceLocale.h"
#include "screens/quests/RewardFlights.h"

namespace {

struct NotationCase {
    const char* language;
    double value;
    const char* shown;
};

TEST(CounterNotationTest, EveryCounterGroupsItsDigitsAsTheDevicesLanguageDoes) {
    using quorvanta::ExtensionsUtil;
    const NotationCase cases[] = {
        {"English", 0, "0"},
        {"English", 999, "999"},
        {"English", 5000, "5,000"},
        {"English", 12500, "12,500"},
        {"English", 1499.6, "1,500"},
        {"English", 1234567, "1,234,567"},
        {"English", 99999999, "99,999,999"},
        {"Spanish", 12500, "12.500"},
        {"Spanish", 1234567, "1.234.567"},
        {"German", 5000, "5.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.value));
        platform::FixedDeviceLocale device{c.language};
        platform::DeviceLocale::Scope useDevice{device};
        std::string unit = "stale";
        EXPECT_EQ(quorvanta::DotNumber(c.value), c.shown) << "quest, challenge and daily rewards";
        EXPECT_EQ(ExtensionsUtil::ToShortNoDecimalsUnit(c.value, unit), c.shown) << "prices and seeds";
        EXPECT_EQ(unit, "");
        EXPECT_EQ(ExtensionsUtil::ToLongNoDecimalsUnit(c.value, unit), c.shown) << "long amounts";
        EXPECT_EQ(quorvanta::DoubleExtensions::ToDotSeparated(c.value, "N0"), c.shown) << "capacities";
        if (c.value == std::floor(c.value)) {
            EXPECT_EQ(ExtensionsUtil::ToShortUnit(c.value, unit), c.shown) << "the short unit form";
            EXPECT_EQ(kernel::IntExtensions::ToDotSeparated(static_cast<int32_t>(c.value), "N0"), c.shown) << "gems";
        }
    }
}

}  // namespace
