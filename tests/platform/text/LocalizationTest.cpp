/*
 * Checks looking up texts by key and sheet, switching language and loading sheets. Most tests use
 * one small sheet in English and Spanish and a log sink, because a missing text is not an error
 * for the caller: it gives the key and a warning. The content tests at the end load sheets from a
 * folder instead.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Log.h"
#include "platform/text/Localization.h"

namespace platform {
namespace {

// UI_ONLY_EN lacks Spanish on purpose, for the test of a text missing in one language.
constexpr const char* kShop = R"({
  "UI_SHOP_FREE": { "EN": "Free", "ES": "Gratis" },
  "UI_RATE_DESC": { "EN": "You earned {0}!", "ES": "¡Ganaste {0}!" },
  "UI_ONLY_EN": { "EN": "English only" }
})";

class LocalizationTest : public ::testing::Test {
protected:
    // Runs after both members exist, so the sink also hears anything logged while the sheet loads.
    LocalizationTest() { EXPECT_TRUE(loc.AddSheet("UI", kShop)); }
    Localization loc;
    CapturingLogSink log;
};

TEST_F(LocalizationTest, GivesTextsOfTheCurrentLanguageByKeyAndSheet) {
    EXPECT_EQ(loc.GetText("UI_SHOP_FREE", "UI"), "Free");
    EXPECT_EQ(loc.GetText("UI_SHOP_FREE"), "Free");  // the default sheet
    EXPECT_EQ(loc.GetFormattedText("UI_RATE_DESC", "UI", "5 million"), "You earned 5 million!");
    EXPECT_TRUE(loc.SwitchLanguage(LanguageCode::ES));
    EXPECT_EQ(loc.CurrentLanguage(), LanguageCode::ES);
    EXPECT_EQ(loc.GetText("UI_SHOP_FREE", "UI"), "Gratis");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalizationTest, MissingTextGivesTheKeyAndOneWarning) {
    struct Case {
        const char* key;
        const char* sheet;
    } cases[] = {{"UI_NOPE", "UI"}, {"UI_SHOP_FREE", "NOSHEET"}};
    for (const auto& c : cases) {
        log.Clear();
        // Asked twice on purpose: the key comes back both times, but the warning is logged once.
        EXPECT_EQ(loc.GetText(c.key, c.sheet), c.key);
        EXPECT_EQ(loc.GetText(c.key, c.sheet), c.key);
        ASSERT_EQ(log.Lines(LogLevel::Warning).size(), 1u) << c.key;
        EXPECT_NE(log.Lines(LogLevel::Warning)[0].find(c.key), std::string::npos);
    }
    ASSERT_TRUE(loc.SwitchLanguage(LanguageCode::ES));
    log.Clear();
    // Spanish is available through the other keys, so the switch worked, but this text does not
    // fall back to English.
    EXPECT_EQ(loc.GetText("UI_ONLY_EN", "UI"), "UI_ONLY_EN");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UI_ONLY_EN in sheet UI (ES)"));
}

TEST_F(LocalizationTest, SwitchToALanguageWithoutTextsIsRefused) {
    // No sheet has German texts, so the current language stays as it was.
    EXPECT_FALSE(loc.SwitchLanguage(LanguageCode::DE));
    EXPECT_EQ(loc.CurrentLanguage(), LanguageCode::EN);
    EXPECT_EQ(loc.AvailableLanguages(), (std::vector{LanguageCode::EN, LanguageCode::ES}));
}

TEST_F(LocalizationTest, ListenersHearSuccessfulSwitchesWhileSubscribed) {
    std::vector<LanguageCode> heard;
    {
        // The subscription lasts as long as this object. It ends with the block, so the later
        // switch to English is not heard.
        auto subscription = loc.OnLanguageChanged([&](LanguageCode c) { heard.push_back(c); });
        loc.SwitchLanguage(LanguageCode::ES);
        loc.SwitchLanguage(LanguageCode::DE);  // refused: not told
    }
    loc.SwitchLanguage(LanguageCode::EN);
    EXPECT_EQ(heard, std::vector{LanguageCode::ES});
}

TEST_F(LocalizationTest, BadSheetsAreLoggedAndLeaveTheRestWorking) {
    EXPECT_FALSE(loc.AddSheet("BROKEN", "{ not json"));
    EXPECT_FALSE(loc.AddSheet("LIST", "[1, 2]"));
    EXPECT_TRUE(loc.AddSheet("MIXED", R"({"A": "flat", "B": {"EN": 5, "XX": "?", "ES": "bien"}})"));
    // One error for each of the two refused sheets and three from MIXED: "A" is not an object,
    // "EN" holds a number and "XX" is no known language. The rest of MIXED stays usable.
    EXPECT_EQ(log.Lines(LogLevel::Error).size(), 5u);
    EXPECT_FALSE(loc.HasSheet("BROKEN"));
    ASSERT_TRUE(loc.SwitchLanguage(LanguageCode::ES));
    EXPECT_EQ(loc.GetText("B", "MIXED"), "bien");
    EXPECT_EQ(loc.GetText("UI_SHOP_FREE", "UI"), "Gratis");
}

TEST(LocalizationContentTest, LoadsThePackagedSheets) {
    Localization loc(testsupport::ContentRoot());
    EXPECT_TRUE(loc.HasSheet("COMMON"));
    EXPECT_TRUE(loc.HasSheet("UI"));
    // A missing text would come back as its own key, so any other answer shows that the key was
    // found.
    for (const char* key : {"CM_SECOND", "CM_SECONDS", "CM_MINUTE", "CM_MINUTES", "CM_HOUR", "CM_HOURS",
                            "CM_DAY", "CM_DAYS", "CM_MILLION", "CM_BILLIONS", "CM_A_LOT"})
        EXPECT_NE(loc.GetText(key, "COMMON"), key);
    EXPECT_EQ(loc.GetText("CM_HOURS", "COMMON"), "hours");
}

TEST(LocalizationContentTest, AMissingFolderIsLoggedNotFatal) {
    CapturingLogSink log;
    // The failure is logged and not thrown, and the object can still be asked for texts.
    Localization loc("/nonexistent-content-root");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot read the sheets folder"));
    EXPECT_EQ(loc.GetText("CM_HOUR", "COMMON"), "CM_HOUR");
}

}  // namespace
}  // namespace platform
