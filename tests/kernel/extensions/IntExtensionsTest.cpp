/*
 * Checks the integer helpers that write seconds as clock or readable times, group digits, pick a
 * culture and turn seconds into a date. The time tests are tables of one row type, which carries
 * the range of units and the limit on written parts. Tests that depend on a language, culture or
 * set of texts install it through a Scope object, which has to stay alive during the calls that
 * rely on it.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "kernel/extensions/IntExtensions.h"
#include "platform/device/DeviceLocale.h"
#include "platform/text/TestLocalization.h"

namespace kernel {
namespace {

using U = TIME_UNIT;

// In the readable forms a maxTimeUnits of -1 means no limit. The cronometer test does not pass
// this field on, so its value has no effect there.
struct TimeCase {
    int32_t seconds;
    int maxTimeUnits;
    U lowest, highest;
    const char* expected;
};

TEST(IntExtensionsTest, CronometerTexts) {
    // The highest unit absorbs whatever does not fit below it: 3725 s is 1:02:05 up to hours but
    // 62:05 up to minutes (62 * 60 + 5). The first part is not padded, later ones have two digits,
    // and seconds below a lowest unit of minutes are cut off. A negative time carries its sign in
    // both parts, so -125 gives -2 and -05.
    const TimeCase cases[] = {
        {0, -1, U::SECOND, U::MINUTE, "0:00"},      {125, -1, U::SECOND, U::MINUTE, "2:05"},
        {3725, -1, U::SECOND, U::HOUR, "1:02:05"},  {3725, -1, U::SECOND, U::MINUTE, "62:05"},
        {59, -1, U::SECOND, U::MINUTE, "0:59"},     {90061, -1, U::SECOND, U::DAY, "1:01:01:01"},
        {3725, -1, U::MINUTE, U::HOUR, "1:02"},     {7, -1, U::SECOND, U::SECOND, "7"},
        {-125, -1, U::SECOND, U::MINUTE, "-2:-05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntExtensions::ToCronometer(c.seconds, c.lowest, c.highest), c.expected) << c.seconds;
    EXPECT_EQ(IntExtensions::ToCronometer(125), "2:05");
}

TEST(IntExtensionsTest, ShortReadableTimes) {
    // Zero parts are left out, as in 3605 s, unless nothing else remains; then the lowest unit is
    // written with 0, so 30 s counted from minutes gives 0m. With minutes as the highest unit,
    // 5400 s stays 90m.
    const TimeCase cases[] = {
        {86400, -1, U::SECOND, U::DAY, "1d"},
        {86400 + 3600 + 60 + 1, -1, U::SECOND, U::DAY, "1d 1h 1m 1s"},
        {3725, -1, U::SECOND, U::DAY, "1h 2m 5s"},
        {3725, 2, U::SECOND, U::DAY, "1h 2m"},
        {3725, 0, U::SECOND, U::DAY, "1h"},  // a limit of 0 still writes one part
        {60, -1, U::SECOND, U::DAY, "1m"},
        {0, -1, U::SECOND, U::DAY, "0s"},
        {0, -1, U::MINUTE, U::DAY, "0m"},
        {3605, -1, U::SECOND, U::DAY, "1h 5s"},
        {86400 + 5, 2, U::SECOND, U::DAY, "1d 5s"},  // skipped parts do not count
        {5400, -1, U::SECOND, U::MINUTE, "90m"},
        {30, -1, U::MINUTE, U::DAY, "0m"},
        {-5, -1, U::SECOND, U::DAY, "-5s"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntExtensions::ToShortReadableTime(c.seconds, c.maxTimeUnits, c.lowest, c.highest),
                  c.expected)
            << c.seconds << " max " << c.maxTimeUnits;
}

TEST(IntExtensionsTest, LongReadableTimesUseTheCommonSheetWithPluralKeys) {
    // This localization answers with the key itself, so the expected texts show which key was
    // chosen: the singular for 1, the plural for other amounts, 0 included.
    platform::TestLocalization texts;
    platform::LocalizationService::Scope use(texts);
    const TimeCase cases[] = {
        {3725, -1, U::SECOND, U::DAY, "1 CM_HOUR 2 CM_MINUTES 5 CM_SECONDS"},
        {0, -1, U::SECOND, U::DAY, "0 CM_SECONDS"},
        {86400 * 2 + 60, -1, U::SECOND, U::DAY, "2 CM_DAYS 1 CM_MINUTE"},
        {86400 * 2 + 60, 1, U::SECOND, U::DAY, "2 CM_DAYS"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IntExtensions::ToLongReadableTime(c.seconds, c.maxTimeUnits, c.lowest, c.highest),
                  c.expected);
    // The first lookup comes from the first row, whose largest part is one hour. The recorded pair
    // also proves the sheet name, which the written text does not show.
    EXPECT_EQ(texts.lookups.front(), (std::pair<std::string, std::string>{"COMMON", "CM_HOUR"}));
}

TEST(IntExtensionsTest, LongReadableTimeWithThePackagedEnglishTexts) {
    platform::Localization english(testsupport::ContentRoot());
    platform::LocalizationService::Scope use(english);
    EXPECT_EQ(IntExtensions::ToLongReadableTime(3725), "1 hour 2 minutes 5 seconds");
}

TEST(IntExtensionsTest, UnitsOutsideTheTableAreAnError) {
    EXPECT_THROW(IntExtensions::ToShortReadableTime(5, -1, U::SECOND, U::MAX_TIME_UNIT),
                 std::invalid_argument);
}

TEST(IntExtensionsTest, SeparatedIntegers) {
    // Grouped as the device's language groups (the current culture when the
    // language has none of its own); the space form is the same everywhere.
    struct Case {
        const char* language;
        const char* culture;
        const char* expected;
    } cases[] = {{"English", "es-ES", "1,234,567"}, {"Spanish", "en-US", "1.234.567"},
                 {"German", "", "1.234.567"},       {"", "", "1,234,567"},
                 {"", "es-ES", "1.234.567"}};
    for (const auto& c : cases) {
        platform::FixedDeviceLocale device(c.language);
        platform::DeviceLocale::Scope use(device);
        // Setting a culture that differs from the language shows which one wins: English under
        // es-ES still groups with commas.
        platform::Culture::Scope culture(*platform::CultureInfo::Find(c.culture));
        EXPECT_EQ(IntExtensions::ToDotSeparated(1234567), c.expected) << c.language << " " << c.culture;
        EXPECT_EQ(IntExtensions::ToSpaceSeparated(1234567), "1 234 567") << c.language;
    }
    platform::FixedDeviceLocale english("English");
    platform::DeviceLocale::Scope useEnglish(english);
    EXPECT_EQ(IntExtensions::ToDotSeparated(-999), "-999");
    EXPECT_EQ(IntExtensions::ToDotSeparated(5, "N2"), "5.00");
    EXPECT_EQ(IntExtensions::ToSpaceSeparated(0), "0");
}

TEST(IntExtensionsTest, DeviceCultureFollowsTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* culture;
    } cases[] = {{"Spanish", "es-ES"},           {"German", "de-DE"},
                 {"English", "en-US"},           {"Portuguese", "pt-BR"},
                 {"ChineseSimplified", "fr-FR"}, {"", "fr-FR"}};  // no match: the current culture
    // No row expects fr-FR as the match for its language, so seeing it in a result can only mean
    // the fallback was taken.
    platform::Culture::Scope current(*platform::CultureInfo::Find("fr-FR"));
    for (const auto& c : cases) {
        platform::FixedDeviceLocale device(c.language);
        platform::DeviceLocale::Scope use(device);
        EXPECT_EQ(IntExtensions::GetCurrentCultureInfo().name, c.culture) << c.language;
    }
}

TEST(IntExtensionsTest, ToDateCountsFromTheEpoch) {
    EXPECT_EQ(IntExtensions::ToDate(0), platform::DateTime(1970, 1, 1));
    // 86461 s is one day plus 61 s, hence 00:01:01 on 2 January; the negative count below runs
    // back into 1969.
    EXPECT_EQ(IntExtensions::ToDate(86400 + 61), platform::DateTime(1970, 1, 2, 0, 1, 1));
    EXPECT_EQ(IntExtensions::ToDate(-1), platform::DateTime(1969, 12, 31, 23, 59, 59));
}

}  // namespace
}  // namespace kernel
