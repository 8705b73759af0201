/*
 * Checks the conversions of a list of texts into enum values, integers or floats, with results in
 * the order of the texts. Bad input is handled differently: an unknown enum name gives a default
 * value, while a bad number throws.
 */
#include <gtest/gtest.h>

#include "kernel/extensions/StringArrayExtensions.h"
#include "kernel/extensions/TimeExtensionsUtil.h"
#include "platform/text/CultureInfo.h"

namespace kernel {
namespace {

TEST(StringArrayExtensionsTest, ConvertsEachText) {
    const std::vector<std::string> units{"day", "HOUR", "week"};
    // The text week names no unit and becomes SECOND without an error.
    EXPECT_EQ(StringArrayExtensions::ToEnum<TIME_UNIT>(units),
              (std::vector{TIME_UNIT::DAY, TIME_UNIT::HOUR, TIME_UNIT::SECOND}));
    EXPECT_EQ(StringArrayExtensions::ToIntegersArray(std::vector<std::string>{"1", " -20", "300"}),
              (std::vector<int32_t>{1, -20, 300}));
    EXPECT_EQ(StringArrayExtensions::ToFloatArray(std::vector<std::string>{"1.5", "2"}),
              (std::vector{1.5f, 2.0f}));
    // Installed only now because the check above needs a decimal point; under es-ES the comma is
    // the decimal sign.
    platform::Culture::Scope spanish(*platform::CultureInfo::Find("es-ES"));
    EXPECT_EQ(StringArrayExtensions::ToFloatArray(std::vector<std::string>{"1,5"}), std::vector{1.5f});
}

TEST(StringArrayExtensionsTest, ATextThatIsNotANumberIsAnError) {
    EXPECT_THROW(StringArrayExtensions::ToIntegersArray(std::vector<std::string>{"1", "x"}),
                 std::invalid_argument);
    EXPECT_THROW(StringArrayExtensions::ToIntegersArray(std::vector<std::string>{"1.5"}),
                 std::invalid_argument);
    EXPECT_THROW(StringArrayExtensions::ToFloatArray(std::vector<std::string>{""}), std::invalid_argument);
}

}  // namespace
}  // namespace kernel
