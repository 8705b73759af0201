/*
 * Checks how the game's badge names become the ids of each platform. AndroidBadges reads them from
 * a settings asset and reports bad entries to the error log, while IOSBadges derives them from the
 * badge's number. Both answer an unknown name with an empty id, so a caller can test for that
 * alone.
 */
#include "game/notifications/AndroidBadges.h"
#include "game/notifications/IOSBadges.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "TestSupport.h"
#include "platform/assets/Content.h"

using namespace quorvanta;

TEST(AndroidBadgesTest, TheShippedAssetGivesEveryBadgeItsOwn18CharacterId) {
    // The sink has to exist before the badges are built to catch what is logged while the asset is
    // read.
    platform::CapturingLogSink log;
    const auto& names = AndroidBadges::BadgeNames();
    // A set drops repeats, so 47 here means that no two of the 47 badges share a name.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 47u);
    EXPECT_STREQ(names.front(), "FARM_PLANTS_1");
    EXPECT_STREQ(names[4], "FARM_TIER_1");
    EXPECT_STREQ(names.back(), "FRUITS_MAX");

    auto shipped = platform::Content::ReadSettings(testsupport::ContentRoot(), AndroidBadges::kSettingsAsset);
    ASSERT_TRUE(shipped);
    ASSERT_EQ(shipped->at("achievementIds").size(), 47u);
    AndroidBadges badges(*shipped);
    std::set<std::string> ids;
    for (const char* name : names) {
        EXPECT_EQ(badges.GetBadgeId(name).size(), 18u) << name;
        ids.insert(badges.GetBadgeId(name));
    }
    // Two badges with the same id would make this set smaller than the list of names.
    EXPECT_EQ(ids.size(), 47u);
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}

TEST(AndroidBadgesTest, AnIdIsTheAssetsAndEverythingElseHasNone) {
    platform::CapturingLogSink log;
    AndroidBadges badges(nlohmann::ordered_json::parse(R"({"achievementIds": {
        "FARM_TIER_3": "CgkI0123456789AB", "CASH_MONEY_2": "", "TOMATO_8": "CgkIstray", "TOMATO_9": 7}})"));
    struct Case {
        const char* name;
        const char* id;
    };
    for (const Case& test : std::vector<Case>{{"FARM_TIER_3", "CgkI0123456789AB"},
                                              {"CASH_MONEY_2", ""},
                                              {"FARM_TIER_4", ""},  // not in the asset
                                              {"TOMATO_8", ""},     // not a badge of the game
                                              {"TOMATO_9", ""},     // not a text
                                              {"", ""}})
        EXPECT_EQ(badges.GetBadgeId(test.name), test.id) << test.name;
    // Five of the six lookups come back empty but just two errors are logged, so an empty answer
    // is not in itself an error.
    EXPECT_EQ(log.Lines(platform::LogLevel::Error).size(), 2u);
    EXPECT_EQ(AndroidBadges().GetBadgeId("FARM_TIER_3"), "");
}

// The number is the place in the BadgeNames order counted from 1: FARM_TIER_1 is at index 4 and
// gets 5, and the last name, FRUITS_MAX, gets 47. Case matters, so the lower-case name has no id.
TEST(IOSBadgesTest, TheIdIsTheBadgesNumber) {
    IOSBadges badges;
    struct Case {
        const char* name;
        const char* id;
    } cases[] = {{"FARM_PLANTS_1", "ZUN_AC_1"}, {"FARM_TIER_1", "ZUN_AC_5"},   {"FARM_TIER_10", "ZUN_AC_14"},
                 {"TOMATO_4", "ZUN_AC_32"},    {"FRUITS_MAX", "ZUN_AC_47"},  {"TOMATO_6", ""},
                 {"", ""},                     {"farm_plants_1", ""}};
    for (const auto& c : cases) EXPECT_EQ(badges.GetBadgeId(c.name), c.id) << c.name;
}
