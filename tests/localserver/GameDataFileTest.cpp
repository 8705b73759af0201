/*
 * Checks how game data is read from a content folder and validated before use. Two tests go
 * through the loader with a real folder, either the shipped content or a temporary one that starts
 * without the file; the other hands parsed documents straight to the checker. The loader reports
 * failure by an empty result plus a text in error, while the checker returns a problem text, or
 * nothing when the document is sound.
 */
#include "GameDataFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"

using namespace localserver;
using nlohmann::ordered_json;

// A missing file is not a failure: the loader still returns a value, an empty document, so a
// caller has to tell "absent" from "refused" by testing the result first and its emptiness second.
TEST(GameDataFileTest, TheShippedGameDataIsSoundAndAMissingFileIsEmpty) {
    std::string error;
    auto shipped = LoadGameDataFile(testsupport::ContentRoot(), &error);
    ASSERT_TRUE(shipped) << error;
    EXPECT_TRUE(GameDataInner(*shipped).contains("resources"));
    // Nothing is written into this folder, so the loader finds no game data file there.
    testsupport::TempContent empty;
    auto none = LoadGameDataFile(empty.root(), &error);
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

// Each row holds the content of the gameData member and the full message expected for it: the path
// to the offending member, what was expected there and what was found. The number 4294967296 is 2
// to the power of 32, so it is whole yet too large for 32 bits, while 1.5 is small enough but not
// whole. For a bad element inside a list, the message names the list and not the element.
TEST(GameDataFileTest, AMemberOfTheWrongTypeIsNamed) {
    struct Case {
        const char* gameData;
        const char* problem;
    } cases[] = {
        {R"({"resources":{"gems":{"premium":"yes"}}})",
         "gameData.resources.gems.premium: expected true or false, found a text"},
        {R"({"resources":{"gems":{"initial":1.5}}})", "gameData.resources.gems.initial: expected a 32-bit integer, found the number 1.5"},
        {R"({"resources":{"gems":{"initial":4294967296}}})",
         "gameData.resources.gems.initial: expected a 32-bit integer, found the number 4294967296"},
        {R"({"resources":{"gems":{"premium_conversion_range":[1,"2"]}}})",
         "gameData.resources.gems.premium_conversion_range: expected a list of 32-bit integers, found a list"},
        {R"({"resources":{"gems":7}})", "gameData.resources.gems: expected an object, found the number 7"},
        {R"({"resources":[]})", "gameData.resources: expected an object, found a list"},
        {R"({"inApps":{"pack":{"amount1":"10"}}})", "gameData.inApps.pack.amount1: expected a number from -1e15 to 1e15, found a text"},
        {R"({"inApps":{"pack":{"amount1":1e300}}})", "gameData.inApps.pack.amount1: expected a number from -1e15 to 1e15, found the number 1e+300"},
        {R"({"premiumResearches":{"PRO":{"prices":[[1,2],[3,"4"]]}}})",
         "gameData.premiumResearches.PRO.prices: expected a list of lists of numbers from -1e15 to 1e15, found a list"},
        {R"({"premiumResearches":{"PRO":{"max_level":"5"}}})",
         "gameData.premiumResearches.PRO.max_level: expected a 32-bit integer, found a text"},
        {R"({"events":{"E":{"start_date":"today"}}})", "gameData.events.E.start_date: expected an integer, found a text"},
        {R"({"eventRewards":{"R":{"items":[1]}}})", "gameData.eventRewards.R.items: expected a list of texts, found a list"},
        {R"({"gameConfig":{"default":{"premium_multiply_cost":true}}})",
         "gameData.gameConfig.default.premium_multiply_cost: expected a number from -1e15 to 1e15, found true or false"},
        {R"({"config":{"config":{"video_wait_time":[]}}})",
         "gameData.config.config.video_wait_time: expected a number from -1e15 to 1e15, found a list"},
        {R"({"boosters":"none"})", "gameData.boosters: expected an object, found a text"},
        {R"({"items":{"SWORD":{"crafting_amount":[1,"2"]}}})",
         "gameData.items.SWORD.crafting_amount: expected a list of 32-bit integers, found a list"},
        {R"({"items":{"SWORD":{"categories":"WEAPON"}}})", "gameData.items.SWORD.categories: expected a list of texts, found a text"},
        {R"({"inventories":{"BAG":{"size":[4.5]}}})", "gameData.inventories.BAG.size: expected a list of 32-bit integers, found a list"},
        {R"({"characters":{"HERO":{"max_level":"10"}}})", "gameData.characters.HERO.max_level: expected a 32-bit integer, found a text"},
    };
    for (const auto& c : cases) {
        // Prints the row's JSON with a failure, since all rows share the same assertion line.
        SCOPED_TRACE(c.gameData);
        // The rows leave out the outer gameData object, so it is added here; the expected paths
        // begin with it.
        ordered_json document = {{"gameData", ordered_json::parse(c.gameData)}};
        // A document without a problem becomes "sound", which equals no expected message, so a row
        // that wrongly passes fails here with a readable difference.
        EXPECT_EQ(CheckGameData(document).value_or("sound"), c.problem);
    }
    // The outer member itself is checked too, and its path is then just "gameData".
    EXPECT_EQ(CheckGameData(ordered_json::parse(R"({"gameData":[]})")).value_or("sound"),
              "gameData: expected an object, found a list");
    EXPECT_FALSE(CheckGameData(ordered_json::parse(R"({"gameData":{"resources":{"gems":{"premium":null}}}})")))
        << "null reads as absent";
}

TEST(GameDataFileTest, AFileThatIsNotJsonOrNestsTooDeepIsRefused) {
    testsupport::TempContent content;
    std::string error;
    // The text stops after the colon, so the parser meets the end of the file where a value is
    // due.
    content.Write(kGameDataFile, "{\"gameData\":");
    EXPECT_FALSE(LoadGameDataFile(content.root(), &error));
    EXPECT_NE(error.find("is not JSON"), std::string::npos) << error;
    // The brackets are balanced, which makes the text valid JSON: 600 lists inside two objects
    // give 602 levels, so only the limit of 512 can refuse it.
    content.Write(kGameDataFile, "{\"gameData\":{\"x\":" + std::string(600, '[') + std::string(600, ']') + "}}");
    EXPECT_FALSE(LoadGameDataFile(content.root(), &error));
    EXPECT_NE(error.find("deeper than the limit of 512"), std::string::npos) << error;
}
