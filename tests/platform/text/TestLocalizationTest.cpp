#include <gtest/gtest.h>

#include "platform/text/TestLocalization.h"

namespace platform {
namespace {

TEST(TestLocalizationTest, EchoesKeysAndArgumentsAndScriptsSwitches) {
    TestLocalization loc;
    EXPECT_EQ(loc.GetText("CM_HOUR", "COMMON"), "CM_HOUR");
    EXPECT_EQ(loc.GetFormattedText("UI_RATE_DESC", "UI", "5 million", 2), "UI_RATE_DESC(5 million, 2)");
    // Lookups are recorded as sheet then key, the reverse of the argument order.
    EXPECT_EQ(loc.lookups, (std::vector<std::pair<std::string, std::string>>{{"COMMON", "CM_HOUR"},
                                                                             {"UI", "UI_RATE_DESC"}}));
    EXPECT_TRUE(loc.SwitchLanguage(LanguageCode::DE));
    EXPECT_EQ(loc.CurrentLanguage(), LanguageCode::DE);
    loc.switchOutcome = TestLocalization::SwitchOutcome::Refuse;
    EXPECT_FALSE(loc.SwitchLanguage(LanguageCode::FR));
    loc.switchOutcome = TestLocalization::SwitchOutcome::Throw;
    EXPECT_THROW(loc.SwitchLanguage(LanguageCode::FR), std::runtime_error);
    EXPECT_EQ(loc.CurrentLanguage(), LanguageCode::DE);
    // The refused and the throwing switch are recorded too, though the language stayed German
    // after both.
    EXPECT_EQ(loc.switches.size(), 3u);
}

TEST(TestLocalizationTest, ReplacesTheServiceForAScope) {
    TestLocalization fake;
    {
        // While this scope lives, Get returns the fake itself; afterwards it no longer does.
        LocalizationService::Scope use(fake);
        EXPECT_EQ(&LocalizationService::Get(), &fake);
    }
    EXPECT_NE(&LocalizationService::Get(), &fake);
}

}  // namespace
}  // namespace platform
