/*
 * Checks three text helpers: finding an enum value by name with a fallback, putting underscores
 * between words, and taking the file name out of a path. The enum lookup relies on a name table
 * that is specialised here for a local enum.
 */
#include <gtest/gtest.h>

#include <array>

#include "kernel/extensions/StringExtensions.h"

namespace kernel {
namespace {

enum class Reward { NONE, GEMS, coins, Mixed };

}  // namespace
}  // namespace kernel

// Names are tied to enumerators by position alone, so the order must follow Reward. The
// specialisation stands outside kernel because C++ requires it in a namespace that encloses
// platform's template.
template <>
struct platform::EnumNames<kernel::Reward> {
    static constexpr std::array<std::string_view, 4> names{"NONE", "GEMS", "coins", "Mixed"};
};

namespace kernel {
namespace {

TEST(StringExtensionsTest, ToEnumTriesTheTextThenUpperThenLowerCase) {
    // COINS is found by the lower-case try. The text mixed is tried as mixed and MIXED, neither of
    // which equals Mixed, so the fallback results. A digit is not read as a numeric value.
    struct Case {
        std::optional<std::string_view> text;
        Reward expected;
    } cases[] = {
        {"gems", Reward::GEMS},       {"GEMS", Reward::GEMS},  {"COINS", Reward::coins},
        {"Mixed", Reward::Mixed},     {"mixed", Reward::NONE}, {"1", Reward::NONE},
        {std::nullopt, Reward::NONE}, {"", Reward::NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringExtensions::ToEnum(c.text, Reward::NONE), c.expected)
            << (c.text ? *c.text : "(none)");
    EXPECT_EQ(StringExtensions::ToEnum(std::string_view("nothing"), Reward::coins), Reward::coins);
}

TEST(StringExtensionsTest, DashSeparated) {
    // A capital gets an underscore before it when it stands between lower-case letters, as T does
    // in myTestName. The C of abC has nothing after it and the capitals of ABCdef have no
    // lower-case letter before them, so both texts stay as they are.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"myTestName", "my_Test_Name"},
        {"hello world", "hello_world"},
        {"abC", "abC"},
        {"OfferwallOpened", "Offerwall_Opened"},
        {"a", "a"},
        {"", ""},
        {"ab", "ab"},
        {"ABCdef", "ABCdef"},
        {"a  b", "a__b"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtensions::ToDashSeparated(c.text), c.expected) << c.text;
}

TEST(StringExtensionsTest, FileNameWithoutExtension) {
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"assets/bundles/demo/slime_blue.json", "slime_blue"},
        {"goldicon.png", "goldicon"},
        {"templates/redgoldicon", "redgoldicon"},
        {"a/b.c/name.tar.gz", "name.tar"},
        {"folder/", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(StringExtensions::FileNameWithoutExtension(c.path), c.expected) << c.path;
}

}  // namespace
}  // namespace kernel
