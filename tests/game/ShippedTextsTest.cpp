// The shipped localisation sheets hold an English text for every key the game
// shows: the fixed keys of the alerts, dialogs, prompts, notifications and
// units, and the keys the game data names (farm tabs, live events, their
// products and medals).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/assets/Content.h"
#include "platform/text/Localization.h"
#include "platform/core/Log.h"

namespace {

// A key is only unique within its sheet, so the two travel together.
struct Key {
    std::string sheet, key;
};

// Lists the keys that do not depend on the game data. Longer families are built from their parts,
// so a new reason or unit needs one more word here and not one line for each key.
std::vector<Key> FixedKeys() {
    std::vector<Key> keys;
    for (const char* k :
         {"UI_QUIT_GAME", "UI_ACCEPT_BUTTON", "UI_CANCEL_BUTTON", "UI_RATE_DESC", "UI_LOGIN_FAIL_POPUP_DESCRIPTION",
          "UI_QUIT_ALERT_TITLE", "UI_QUIT_ALERT_MESSAGE", "UI_QUIT_ALERT_POSITIVE_BUTTON",
          "UI_QUIT_ALERT_NEGATIVE_BUTTON", "UI_DISCONNECTION_ALERT_TITLE", "UI_DISCONNECTION_ALERT_MESSAGE",
          "UI_DISCONNECTION_ALERT_RETRY_BUTTON", "UI_LABEL_POPUP_TITLE", "UI_SETTINGS_SUCCESS_LINKED_MESSAGE"})
        keys.push_back({"UI", k});
    // Six reasons with two parts each give twelve keys, such as SILOS_TITLE and SILOS_TICKER.
    for (const char* reason : {"DAILY_REWARD", "SILOS", "VIDEO_MULTIPLIER", "FULL_CROPS", "FULL_ROBOTS", "FULL_VEHICLES"})
        for (const char* part : {"_TITLE", "_TICKER"}) keys.push_back({"NATIVE", std::string(reason) + part});
    // Each unit needs a singular and a plural, such as CM_DAY and CM_DAYS, which makes 42 keys
    // from 21 units.
    for (const char* unit : {"SECOND", "MINUTE", "HOUR", "DAY", "MILLION", "BILLION", "TRILLION", "QUADRILLION",
                             "QUINTILLION", "SEXTILLION", "SEPTILLION", "OCTILLION", "NONILLION", "DECILLION",
                             "UNDECILLION", "DUODECILLION", "TREDECILLION", "QUATTORDECILLION", "QUINDECILLION",
                             "SEXDECILLION", "SEPTENDECILLION"})
        for (const char* plural : {"", "S"}) keys.push_back({"COMMON", std::string("CM_") + unit + plural});
    keys.push_back({"COMMON", "CM_A_LOT"});
    for (int level = 0; level <= 3; ++level) keys.push_back({"EVENTS", "MEDAL_MATERIAL_" + std::to_string(level)});
    return keys;
}

// Reads the shipped game data itself, so a farm, event or medal added there is checked without a
// change to this test.
std::vector<Key> GameDataKeys() {
    auto text = platform::Content::ReadText(testsupport::ContentRoot(), "gamedata/GameData.json");
    // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot be used in
    // a function that returns one. The "{}" fallback then keeps the parse from throwing, and the
    // loops below run over nothing.
    EXPECT_TRUE(text);
    auto data = nlohmann::ordered_json::parse(text.value_or("{}"))["gameData"];
    std::vector<Key> keys;
    // A farm without a type_index asks for FARM_TYPE_-1, so it is looked up like the others and
    // not skipped.
    for (const auto& [id, farm] : data["farms"].items())
        keys.push_back({"FARMS", "FARM_TYPE_" + std::to_string(farm.value("type_index", -1))});
    for (const auto& [id, event] : data["events"].items()) {
        keys.push_back({"EVENTS", event.value("title", "")});
        keys.push_back({"EVENTS", event.value("description", "")});
        keys.push_back({"FRUITS", event.value("product_title", "")});
    }
    for (const auto& [id, medal] : data["medals"].items()) {
        // Each medal adds five keys: its id bare and with two suffixes, then the long and short
        // text of its improvement. Medals that share an improvement_type repeat the last two,
        // which only repeats the lookup.
        for (const char* suffix : {"", "_specific", "_specific_plus"}) keys.push_back({"EVENTS", id + suffix});
        const std::string improvement = "EVENTS_" + medal.value("improvement_type", std::string());
        keys.push_back({"EVENTS", improvement});
        keys.push_back({"EVENTS", improvement + "_SHORT"});
    }
    return keys;
}

TEST(ShippedTextsTest, EveryKeyTheGameShowsHasAnEnglishText) {
    // Created before the texts, so that messages logged while they are constructed are caught too.
    platform::CapturingLogSink log;
    platform::Localization texts(testsupport::ContentRoot());
    std::vector<Key> keys = FixedKeys();
    for (const Key& k : GameDataKeys()) keys.push_back(k);
    for (const Key& k : keys) {
        const std::string text = texts.GetText(k.key, k.sheet);
        // Getting the key itself back counts as having no text. The sheet and key are printed
        // because one loop covers them all.
        EXPECT_NE(text, k.key) << k.sheet << " " << k.key;
        EXPECT_FALSE(text.empty()) << k.sheet << " " << k.key;
    }
    EXPECT_EQ(log.Lines(platform::LogLevel::Warning), std::vector<std::string>{});
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{});
    // The placeholders the callers fill.
    EXPECT_NE(texts.GetText("UI_RATE_DESC", "UI").find("{0}"), std::string::npos);
    EXPECT_NE(texts.GetText("MEDAL_HARVEST_specific_plus", "EVENTS").find("{1}"), std::string::npos);
}

}  // namespace
