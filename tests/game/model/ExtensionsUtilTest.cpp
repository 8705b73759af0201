/*
 * Checks how numbers become short texts for the screen. A table runs each formatter on values
 * around its limits and compares the number and its unit, which come back separately; later tests
 * cover unit names, the log of sample values and plain separators. An EnglishDevice fixes the
 * culture in each test, since separators and unit texts depend on it.
 */
#include "game/model/ExtensionsUtil.h"

#include <gtest/gtest.h>

#include "GameFakes.h"
#include "TestSupport.h"

using namespace gametest;

namespace {

using Format = std::string (*)(double, std::string&);

// One formatter call: the number is its return value, the unit what it writes through the
// reference.
struct Case {
    Format format;
    double value;
    const char* number;
    const char* unit;
};

}  // namespace

TEST(ExtensionsUtilTest, NumbersAreWholeBelowAHundredMillionAndScaledToTheirUnitFromThere) {
    EnglishDevice english;
    using E = ExtensionsUtil;
    // Small values keep two decimals, 99.5 giving 99.50, and from 100 on they are rounded whole,
    // 100.5 giving 101. Past the last unit a fixed text key replaces the number. Long unit names
    // appear as their text keys.
    const Case cases[] = {
        {E::ToShortUnit, 12345678, "12,345,678", ""},
        {E::ToShortUnit, 99.5, "99.50", ""},
        {E::ToShortUnit, 100.5, "101", ""},
        {E::ToShortUnit, 99999999, "99,999,999", ""},
        {E::ToShortUnit, 100000000, "100.000", "M"},
        {E::ToShortUnit, 123456789, "123.457", "M"},
        {E::ToShortUnit, 999999999999, "1,000.000", "B"},  // the unit moves before rounding
        {E::ToShortUnit, 1e12, "1.000", "T"},
        {E::ToShortUnit, 5e55, "50.000", "Sd"},
        {E::ToShortUnit, 5e60, "CM_A_LOT", ""},
        {E::ToShortUnit, -1234567, "-1,234,567", ""},
        {E::ToShortNoDecimalsUnit, 123456789, "123", "M"},
        {E::ToShortNoDecimalsUnit, 99.5, "100", ""},
        {E::ToShortNoDecimalsInUnit, 99.5, "99.50", ""},
        {E::ToShortNoDecimalsInUnit, 1.5e8, "150", "M"},
        {E::ToShortNeverDecimalsInUnit, 12.25, "12", ""},
        {E::ToLongUnit, 1e9, "1.000", "CM_BILLION"},
        {E::ToLongUnit, 2e9, "2.000", "CM_BILLIONS"},
        {E::ToLongUnit, 7.5, "7.50", ""},
        {E::ToLongNoDecimalsUnit, 3.25e15, "3", "CM_QUADRILLIONS"},
        {E::ToPerSecondUnit, 5, "5", "/sec"},
        {E::ToPerSecondUnit, 2.5e9, "2.500", "B/sec"},
        {E::ToNoDecimalsPerMinuteUnit, 12.5, "13", "/min"},
        {E::ToNoDecimalsPerMinuteUnit, 3.4e9, "3", "B/min"},
    };
    for (const auto& c : cases) {
        // Filled beforehand to show that a formatter clears the unit even when the value has none.
        std::string unit = "stale";
        EXPECT_EQ(c.format(c.value, unit), c.number) << c.value;
        EXPECT_EQ(unit, c.unit) << c.value;
    }
    // The value is still scaled to billions, 2.5 rounding to 3, although no unit is returned.
    EXPECT_EQ(E::ToNoDecimalsNoUnit(2.5e9), "3");
    EXPECT_EQ(E::ToNoDecimalsNoUnit(1234.4), "1,234");
    // The joining blank stays when the unit is empty.
    EXPECT_EQ(E::ToShortUnit(12), "12 ");
    EXPECT_EQ(E::ToShortUnit(123456789), "123.457 M");
}

TEST(ExtensionsUtilTest, UnitNamesByIndexWithThePluralKeyForAnyValueButOne) {
    EnglishDevice english;
    // Index 0 is the million, so 2 is the trillion; a negative index gives an empty name.
    EXPECT_EQ(ExtensionsUtil::GetUnitShortName(1, 2), "T");
    EXPECT_EQ(ExtensionsUtil::GetUnitLongName(1, 0), "CM_MILLION");
    EXPECT_EQ(ExtensionsUtil::GetUnitLongName(1.5, 0), "CM_MILLIONS");
    EXPECT_EQ(ExtensionsUtil::GetUnitShortName(1, -1), "");
    for (const auto& [sheet, key] : english.texts.lookups) EXPECT_EQ(sheet, "COMMON") << key;
}

TEST(ExtensionsUtilTest, TheUnitCheckLogsEveryFormatOfItsValues) {
    EnglishDevice english;
    platform::CapturingLogSink log;
    ExtensionsUtil::TestUnits();
    const auto lines = log.Lines(platform::LogLevel::Error);
    ASSERT_EQ(lines.size(), 59u);
    EXPECT_EQ(lines[0],
              "unitValue: 0.011, short: 0.01, nodecimals: 0, perSec: 0.01/sec, long: 0.01, noDecimalsNoUnit: 0");
    EXPECT_NE(lines[10].find(", short: 122.222M, nodecimals: 122M, perSec: 122.222M/sec, long: 122.222CM_MILLIONS,"),
              std::string::npos)
        << lines[10];
}

TEST(ExtensionsUtilTest, DoublesInTheDevicesCultureOrWithBlanks) {
    EnglishDevice english;
    EXPECT_EQ(DoubleExtensions::ToDotSeparated(1234.5, "N2"), "1,234.50");
    EXPECT_EQ(DoubleExtensions::ToDotSeparated(1234567), "1,234,567");
    EXPECT_EQ(DoubleExtensions::ToSpaceSeparated(1234567), "1 234 567");
}
