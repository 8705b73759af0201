/*
 * Checks number formatting and parsing against tables of values, formats and cultures. Format
 * takes standard formats such as "N2" and patterns such as "#,0.00" and throws on those it does
 * not know, while the TryParse functions answer bad text with an empty optional. The separators
 * come from the NumberFormatInfo passed in, not from the current culture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/text/CultureInfo.h"
#include "platform/text/NumberFormat.h"

namespace platform {
namespace {

// Gives a reference into the culture that was found. The result of Find is not checked, so the
// name has to be a known one.
const NumberFormatInfo& Culture(const char* name) {
    return CultureInfo::Find(name)->numberFormat;
}

// Changes the group separator alone; the decimal point in "1 234.50" is the default.
NumberFormatInfo SpaceGrouped() {
    NumberFormatInfo f;
    f.groupSeparator = " ";
    return f;
}

struct DoubleCase {
    double value;
    const char* format;
    const char* culture;
    const char* expected;
};

TEST(NumberFormatTest, FormatsDoublesByFormatAndCulture) {
    // Rounding can carry into a new group: 999.9996 with three decimals becomes 1,000.000. 0.125
    // is stored exactly, so it is a true half and goes up to 0.13. In patterns, "0" always prints
    // a digit, so 7 with "000" is 007, while "#" leaves out a needless zero, so 0.5 with "#.##" is
    // .5.
    const DoubleCase cases[] = {
        {1234567.0, "N0", "en-US", "1,234,567"},
        {1234567.0, "N0", "es-ES", "1.234.567"},
        {1234567.891, "N2", "de-DE", "1.234.567,89"},
        {99.5, "N2", "en-US", "99.50"},
        {100.5, "N0", "en-US", "101"},  // half away from zero
        {-100.5, "N0", "en-US", "-101"},
        {2.5, "N0", "en-US", "3"},
        {2.675, "N2", "en-US", "2.67"},  // the stored value is just below 2.675
        {0.125, "N2", "en-US", "0.13"},
        {999.9996, "N3", "en-US", "1,000.000"},
        {123.456789, "N3", "en-US", "123.457"},
        {-0.001, "N2", "en-US", "0.00"},  // rounds to zero: no sign
        {12.3, "N", "en-US", "12.30"},
        {1234.5, "F1", "es-ES", "1234,5"},
        {1234567.0, "#,0", "", "1,234,567"},
        {1234.567, "#,0.00", "", "1,234.57"},
        {0.0, "#,0.00", "", "0.00"},
        {1.25, "0.#", "", "1.3"},
        {2.0, "0.#", "", "2"},
        {0.5, "#.##", "", ".5"},
        {7.0, "000", "", "007"},
        {5.5, "0.0x", "", "5.5x"},
        {1e21, "N0", "en-US", "1,000,000,000,000,000,000,000"},
        {0.1, "", "", "0.1"},
        {1234.5, "G", "fr-FR", "1234,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format, Culture(c.culture)), c.expected)
            << c.value << " with " << c.format << " in '" << c.culture << "'";
}

TEST(NumberFormatTest, FormatsIntegersExactly) {
    // INT64_MIN has no positive counterpart in 64 bits, so its digits can't be had by simply
    // negating it. "D5" pads with zeros to five digits, which turns 42 into 00042.
    struct Case {
        int64_t value;
        const char* format;
        const char* expected;
    } cases[] = {
        {1234567, "N0", "1,234,567"},
        {-1234567, "N0", "-1,234,567"},
        {0, "N0", "0"},
        {999, "N0", "999"},
        {1000, "N2", "1,000.00"},
        {42, "D5", "00042"},
        {-42, "", "-42"},
        {INT64_MIN, "N0", "-9,223,372,036,854,775,808"},
        {1234567, "#,0", "1,234,567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NumberFormat::Format(c.value, c.format, CultureInfo::InvariantCulture().numberFormat),
                  c.expected)
            << c.value << " with " << c.format;
    EXPECT_EQ(NumberFormat::Format(1234567, "#,0", SpaceGrouped()), "1 234 567");
    EXPECT_EQ(NumberFormat::Format(1234.5, "#,0.00", SpaceGrouped()), "1 234.50");
}

TEST(NumberFormatTest, DefaultTextIsTheShortestThatReadsBack) {
    const auto& inv = CultureInfo::InvariantCulture().numberFormat;
    // A float is measured as a float: 0.1f gives "0.1", although the same value as a double would
    // need more digits to read back.
    EXPECT_EQ(NumberFormat::DefaultText(1.0000001f, inv), "1.0000001");
    EXPECT_EQ(NumberFormat::DefaultText(0.1f, inv), "0.1");
    EXPECT_EQ(NumberFormat::DefaultText(0.1, inv), "0.1");
    EXPECT_EQ(NumberFormat::DefaultText(5.0, inv), "5");
    EXPECT_EQ(NumberFormat::DefaultText(-2.5, inv), "-2.5");
    // Very large and very small values switch to an exponent of at least two digits, so 1.5e-7
    // ends in E-07, while 0.0001 is still written out.
    EXPECT_EQ(NumberFormat::DefaultText(1e20, inv), "1E+20");
    EXPECT_EQ(NumberFormat::DefaultText(1.5e-7, inv), "1.5E-07");
    EXPECT_EQ(NumberFormat::DefaultText(0.0001, inv), "0.0001");
    EXPECT_EQ(NumberFormat::DefaultText(123456789012.0, inv), "123456789012");
    EXPECT_EQ(NumberFormat::DefaultText(1.5, Culture("es-ES")), "1,5");
    EXPECT_EQ(NumberFormat::DefaultText(-7, inv), "-7");
    EXPECT_EQ(NumberFormat::DefaultText(std::nan(""), inv), "NaN");
    EXPECT_EQ(NumberFormat::DefaultText(-INFINITY, inv), "-Infinity");
}

TEST(NumberFormatTest, UnknownFormatIsAnError) {
    const auto& inv = CultureInfo::InvariantCulture().numberFormat;
    for (const char* bad : {"X2", "P", "0%", "abc", "0;0", "0.0,0"})
        EXPECT_THROW(NumberFormat::Format(1.5, bad, inv), std::invalid_argument) << bad;
    // "D" is for whole numbers: it works for 42 above, but not for a double.
    EXPECT_THROW(NumberFormat::Format(1.5, "D2", inv), std::invalid_argument);
}

TEST(NumberFormatTest, ParsesIntegersAndRejectsTheRest) {
    const auto& inv = CultureInfo::InvariantCulture().numberFormat;
    // Spaces around the number and one leading sign are accepted.
    EXPECT_EQ(NumberFormat::TryParseInt32(" 42 ", inv), 42);
    EXPECT_EQ(NumberFormat::TryParseInt32("-2147483648", inv), INT32_MIN);
    EXPECT_EQ(NumberFormat::TryParseInt32("+7", inv), 7);
    // 2147483648 is one more than an int32 can hold. Group separators are refused here, though the
    // float parser takes them, and so is a space between sign and digits.
    for (const char* bad : {"", "abc", "1.5", "2147483648", "1,000", "- 1", "12a"})
        EXPECT_FALSE(NumberFormat::TryParseInt32(bad, inv).has_value()) << bad;
}

TEST(NumberFormatTest, ParsesFloatsInTheCulture) {
    const auto& inv = CultureInfo::InvariantCulture().numberFormat;
    EXPECT_EQ(NumberFormat::TryParseFloat("1.5", inv), 1.5f);
    EXPECT_EQ(NumberFormat::TryParseFloat("1,5", Culture("es-ES")), 1.5f);
    // In Spanish the point groups and the comma starts the decimals, so this is 1234.5.
    EXPECT_EQ(NumberFormat::TryParseFloat("1.234,5", Culture("es-ES")), 1234.5f);
    EXPECT_EQ(NumberFormat::TryParseFloat(" -2e3 ", inv), -2000.0f);
    // A value out of range is not a failure: too large gives infinity and too small gives zero.
    // The empty optional is kept for text that is no number.
    EXPECT_EQ(NumberFormat::TryParseFloat("1e60", inv), INFINITY);
    EXPECT_EQ(NumberFormat::TryParseFloat("1e-60", inv), 0.0f);
    EXPECT_TRUE(std::isnan(*NumberFormat::TryParseFloat("NaN", inv)));
    for (const char* bad : {"", "x", "1.5.5", "1e", ".", "1.5f"})
        EXPECT_FALSE(NumberFormat::TryParseFloat(bad, inv).has_value()) << bad;
}

}  // namespace
}  // namespace platform
