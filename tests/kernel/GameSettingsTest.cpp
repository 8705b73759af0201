/*
 * Checks how GameSettings is read from JSON: members the text names override the defaults, the
 * others keep them, and one unreadable member makes the whole asset fall back to its defaults.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "kernel/GameSettings.h"
#include "platform/core/Log.h"

using corebase::GameSettings;

TEST(GameSettingsTest, ANewAssetHasTheDefaultsAndTheFileSetsWhatItNames) {
    // An empty object names no member, so every value checked here is a default.
    GameSettings defaults = GameSettings::FromJson(nlohmann::ordered_json::object());
    EXPECT_EQ(defaults.APP_NAME, "Game template");
    EXPECT_FLOAT_EQ(defaults.APP_VERSION, 0.1f);
    EXPECT_EQ(defaults.CLANS_CACHE_EXPIRATION_TIME, 60);
    EXPECT_EQ(defaults.NOTIFICATION_ICON_BACKGROUND_COLOR, (platform::Color32{0, 0, 0, 255}));
    EXPECT_FALSE(defaults.TUTORIAL_DISABLED);

    auto s = GameSettings::FromJson(nlohmann::ordered_json::parse(
        R"({"APP_NAME":"Orchard","APP_VERSION":1.25,"URL_GOOGLE_PLAY":"market://orchard",
            "NOTIFICATION_ICON_BACKGROUND_COLOR":{"r":255,"g":128,"b":0,"a":255}})"));
    EXPECT_EQ(s.APP_NAME, "Orchard");
    EXPECT_FLOAT_EQ(s.APP_VERSION, 1.25f);
    EXPECT_EQ(s.URL_GOOGLE_PLAY, "market://orchard");
    EXPECT_EQ(s.NOTIFICATION_ICON_BACKGROUND_COLOR, (platform::Color32{255, 128, 0, 255}));
}

TEST(GameSettingsTest, AMemberOfTheWrongKindIsLoggedAndTheDefaultsStay) {
    platform::CapturingLogSink log;
    auto s = GameSettings::FromJson(
        nlohmann::ordered_json::parse(R"({"APP_NAME":"X","CLANS_CACHE_EXPIRATION_TIME":"soon"})"));
    // "X" is a valid name and comes first in the text, yet it is not kept. The bad "soon" discards
    // everything that was read, so no half-filled settings come back.
    EXPECT_EQ(s.APP_NAME, "Game template");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Settings asset 'GameSettings' does not read"));
}
