// The spreadsheet parsers against canned list feeds served on loopback.
#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <map>
#include <nlohmann/json.hpp>
#include <thread>

#include "modules/gacha/GachaController.h"
#include "modules/parsers/GachaParser.h"
#include "modules/parsers/GenericParser.h"
#include "platform/core/Log.h"
#include "platform/time/WallClock.h"

using nlohmann::ordered_json;

namespace {

// A feed of rows, each a map of column to cell text, as the service writes it.
std::string Feed(const std::vector<std::vector<std::pair<std::string, std::string>>>& rows) {
    // The array stays present even with no rows, so Feed({}) is a valid list feed with an empty
    // "entry" rather than a malformed one.
    ordered_json entry = ordered_json::array();
    for (const auto& row : rows) {
        // Each row also carries an "id" without the "gsx$" prefix. It is service metadata, not a
        // column, and must not turn up in any parsed result.
        ordered_json e = {{"id", {{"$t", "row"}}}};
        // A cell such as {"weight", "3"} becomes "gsx$weight": {"$t": "3"}. Cells are text even
        // where they hold numbers, so the parsers do all the conversion.
        for (const auto& [column, text] : row) e["gsx$" + column] = {{"$t", text}};
        entry.push_back(e);
    }
    return ordered_json{{"version", "1.0"}, {"feed", {{"entry", entry}}}}.dump();
}

const std::map<std::string, std::string>& Feeds() {
    // Keys are "<id>/<sheet number>", the two parts the server's route captures. The map is built
    // once, on the first call, and is only read afterwards, so the server thread needs no lock. A
    // GACHA id uses two sheets: 2 lists the members of each prize category and 1 the gachas that
    // name those categories.
    static const std::map<std::string, std::string> feeds = {
        {"GACHA/2", Feed({{{"category", "COINS"}, {"type", "RESOURCES"}, {"json", "gold"}},
                          {{"category", "COINS"}, {"type", "RESOURCES"}, {"json", "gems"}},
                          {{"category", "FRUIT"}, {"type", "ITEMS"}, {"json", "APPLE"}}})},
        {"GACHA/1", Feed({{{"name", "SMALL"}, {"weight", "3"}, {"forcetotal", "0"}, {"forcetotalcolumns", ""},
                           {"roulettename", "DAILY"}, {"prize1", "COINS"}, {"qty1", "2"}, {"forceqty1", "10-20"},
                           {"probability1", "0.5"}, {"hightlight1", "Yes"}, {"prize2", "empty"}, {"qty2", "1"},
                           {"prize3", "FRUIT"}, {"qty3", "1"}, {"forceqty3", "1"}},
                          {{"name", "BIG"}, {"weight", "1"}, {"forcetotal", "10"}, {"forcetotalcolumns", "1, 2"},
                           {"roulettename", "DAILY"}, {"prize1", "COINS"}, {"qty1", "1"}, {"forceqty1", "5"},
                           {"hightlight1", "No"}, {"prize2", "FRUIT"}, {"qty2", "1"}, {"forceqty2", "1-3"},
                           {"probability1", "1"}}})},
        {"BADNUM/2", Feed({})},
        {"BADNUM/1", Feed({{{"name", "X"}, {"weight", "3"}, {"forcetotal", "0"}, {"roulettename", "R"},
                            {"prize1", "COINS"}, {"qty1", "1"}, {"forceqty1", "1"}, {"probability1", "0,5"}}})},
        {"GEN/1", Feed({{{"key-id", "hero"}, {"name", "Hero"}, {"int-level", "12"}, {"bool-active", "S\xc3\x8d"},
                         {"date-start", "25/12/2020 10:30:00"}, {"float-speed", "1.5"}, {"list-tags", "a, b ,c"},
                         {"listint-costs", "1,2"}, {"matrixfloat-grid", "[1,2],[3.5,4]"}, {"calc-pets", "GEN,2"},
                         {"ignorefield-note", "skip me"}},
                        {{"name", "Villain"}, {"int-level", "3"}, {"list-tags", ""}, {"bool-active", "no"}}})},
        {"GEN/2", Feed({{{"name", "cat"}, {"float-speed", "2"}}, {{"name", "dog"}}, {{"name", "cat"}, {"int-age", "4"}}})},
        {"GEN/3", Feed({{{"key-id", "x"}, {"int-level", "twelve"}}})},
        {"LOOP/1", Feed({{{"name", "a"}, {"calc-next", "LOOP,2"}}})},
        {"LOOP/2", Feed({{{"name", "b"}, {"calc-next", "LOOP,1"}}})},
        {"DEEP/1", Feed({{{"name", "1"}, {"calc-next", "DEEP,2"}}})},
        {"DEEP/2", Feed({{{"name", "2"}, {"calc-next", "DEEP,3"}}})},
        {"DEEP/3", Feed({{{"name", "3"}, {"calc-next", "DEEP,4"}}})},
        {"DEEP/4", Feed({{{"name", "4"}}})},
        {"NOTAFEED/1", R"({"rows": []})"},
    };
    return feeds;
}

// Runs a real HTTP server on its own thread for each test and points the settings at it. A test
// may change the settings before it builds a further parser.
class SheetParsersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The two captures are the spreadsheet id and the sheet number. A request without alt=json
        // gets 400, so every successful parse also shows that the parser asks for JSON.
        http.Get(R"(/feeds/list/([^/]+)/(\d+)/public/values)", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("alt") != "json") {
                res.status = 400;
                return;
            }
            // 600 ms outlasts the 0.2 s timeout that the last test sets, while the fixture's usual
            // 5 seconds would not run out.
            if (req.matches[1] == "SLOW") std::this_thread::sleep_for(std::chrono::milliseconds(600));
            auto feed = Feeds().find(std::string(req.matches[1]) + "/" + std::string(req.matches[2]));
            if (feed == Feeds().end()) {
                res.status = 404;
                return;
            }
            res.set_content(feed->second, "application/json");
        });
        // The system picks a free port, so test runs side by side do not collide. The port has to
        // be known before the address in the settings can be written.
        port = http.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        // listen_after_bind blocks until the server is stopped, hence the separate thread.
        thread = std::thread([this] { http.listen_after_bind(); });
        // The socket listens from the bind on: requests wait in its queue until the loop runs.
        settings.address = "http://127.0.0.1:" + std::to_string(port);
        settings.timeoutSeconds = 5;
    }
    void TearDown() override {
        // Stopping comes first: it makes listen_after_bind return, and without that the join would
        // wait forever.
        http.stop();
        thread.join();
    }

    // The zone offset of one hour matters to date columns, which are read as local time of this
    // clock.
    platform::FixedWallClock device{platform::DateTime::FromUnixSeconds(1'700'000'000), platform::TimeSpan(0, 1, 0, 0)};
    // Declared after the clock it refers to, so it is destroyed first and never outlives it.
    platform::WallClock::Scope useDevice{device};
    platform::CapturingLogSink log;
    httplib::Server http;
    std::thread thread;
    int port = 0;
    modules::SpreadsheetSettings settings;
};

TEST_F(SheetParsersTest, TheGachaSheetsBecomeADefinitionTheDrawsRead) {
    modules::GachaParser parser(settings);
    auto text = parser.ParseExcelGachasStd("GACHA", 7);
    ASSERT_TRUE(text) << parser.lastError;
    // Comparing parsed JSON ignores spacing, but objects of ordered_json compare in insertion
    // order, so the order of the keys counts too. In BIG the second prize has neither probability2
    // nor hightlight2, so its 1.0 and false are the defaults. Both rows name DAILY and are
    // gathered under it in sheet order.
    EXPECT_EQ(ordered_json::parse(*text), ordered_json::parse(R"({
      "categories": {"COINS": [{"type": "RESOURCES", "json": "gold"}, {"type": "RESOURCES", "json": "gems"}],
                     "FRUIT": [{"type": "ITEMS", "json": "APPLE"}]},
      "gachas": {"DAILY": [
        {"id": "SMALL", "weight": 3, "force_total": 0, "force_total_columns": [],
         "prizes": [{"category": "COINS", "qty": 2, "force_qty": "10-20", "probability": 0.5, "hightlight": true}]},
        {"id": "BIG", "weight": 1, "force_total": 10, "force_total_columns": [1, 2],
         "prizes": [{"category": "COINS", "qty": 1, "force_qty": "5", "probability": 1.0, "hightlight": false},
                    {"category": "FRUIT", "qty": 1, "force_qty": "1-3", "probability": 1.0, "hightlight": false}]}]}})"))
        << "the columns after an empty prize are not read; a missing probability is 1";
    // Feeding the text to the controller checks that the writer and the reader of this format
    // agree, which the comparison above cannot show.
    modules::GachaController gacha;
    ASSERT_TRUE(gacha.SetDefinition(*text));
    EXPECT_TRUE(gacha.Launch("DAILY"));
}

TEST_F(SheetParsersTest, NumbersAreCheckedAndReadTheSameInEveryLocale) {
    modules::GachaParser parser(settings);
    // BADNUM/2 is an empty but valid feed, so the categories cause no error and the failure comes
    // from the gacha row. A decimal comma is refused rather than read as 0 or 5.
    EXPECT_FALSE(parser.ParseExcelToJsonString("BADNUM"));
    EXPECT_EQ(parser.lastError, "sheet BADNUM/1 row 1, column probability1: '0,5' is not a number");
    modules::GenericParser generic(settings);
    // One bad cell fails the whole sheet; no partial object is returned. Rows are counted from 1
    // in the message.
    EXPECT_FALSE(generic.ParseSheetToObject("GEN", 3));
    EXPECT_EQ(generic.lastError, "sheet GEN/3 row 1, column int-level: 'twelve' is not a whole number");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#Sheets# sheet GEN/3"));
}

TEST_F(SheetParsersTest, AGenericSheetIsReadByItsColumnTypes) {
    modules::GenericParser parser(settings);
    auto sheet = parser.ParseSheetToObject("GEN", 1);
    ASSERT_TRUE(sheet) << parser.lastError;
    // The part of a column name before the dash picks the type and the rest becomes the field
    // name; "name" has no prefix and stays text. "key-id" supplies both the row's key and its "id"
    // field, and Villain, lacking it, is keyed by its name. Its empty list is left out rather than
    // written as [], and the ignorefield column is dropped. The start is 09:30 UTC, 1608888600,
    // because 10:30 is local time.
    EXPECT_EQ(*sheet, ordered_json::parse(R"({
      "hero": {"id": "hero", "name": "Hero", "level": 12, "active": true, "start": 1608888600, "speed": 1.5,
               "tags": ["a", "b", "c"], "costs": [1.0, 2.0], "grid": [[1.0, 2.0], [3.5, 4.0]],
               "pets": {"cat": {"name": "cat", "age": 4}, "dog": {"name": "dog"}}},
      "Villain": {"name": "Villain", "level": 3, "active": false}})"))
        << "25/12/2020 10:30:00 of a zone an hour ahead; a later row of a key replaces the earlier";
    auto text = parser.ParseSheetToString("GEN", 2);
    ASSERT_TRUE(text);
    // Comparing the raw text pins the order: the second "cat" takes the place of the first, ahead
    // of "dog". It replaces the row whole, so the earlier speed of 2 is not merged in.
    EXPECT_EQ(*text, R"({"cat":{"name":"cat","age":4},"dog":{"name":"dog"}})");
}

TEST_F(SheetParsersTest, NestedSheetsAreLimitedAndMayNotContainThemselves) {
    modules::GenericParser parser(settings);
    // Sheet 1 pulls in sheet 2, which asks for sheet 1 again. The error names the sheet that was
    // about to be opened a second time.
    EXPECT_FALSE(parser.ParseSheetToObject("LOOP", 1));
    EXPECT_EQ(parser.lastError, "sheet LOOP/1 contains itself");
    EXPECT_TRUE(parser.ParseSheetToObject("DEEP", 1)) << parser.lastError;
    // The limit counts nested sheets, not the one asked for: from DEEP/1, sheets 2 and 3 use up
    // the two levels and DEEP/4 is refused. The default limit lets the same chain of four through.
    settings.maxDepth = 2;
    modules::GenericParser shallow(settings);
    EXPECT_FALSE(shallow.ParseSheetToObject("DEEP", 1));
    EXPECT_EQ(shallow.lastError, "sheet DEEP/4 nests deeper than 2 sheets");
}

TEST_F(SheetParsersTest, RequestsThatCannotBeMadeOrAnswered) {
    // The first two cases are refused for the form of the request, the other two because of the
    // answer: a 404, and valid JSON that has no feed in it.
    struct Case {
        std::string id;
        int sheet;
        std::string error;
    } cases[] = {
        {"bad id/..", 1, "'bad id/..' is not a spreadsheet id (letters, digits, '-' and '_')"},
        {"GEN", 0, "sheet 0 of GEN: sheets are numbered from 1"},
        {"MISSING", 1, "sheet MISSING/1 could not be read: HTTP 404"},
        {"NOTAFEED", 1, "sheet NOTAFEED/1 is not a list feed"},
    };
    // One parser serves all cases, so each failure must also replace the lastError left by the one
    // before.
    modules::GenericParser parser(settings);
    for (const auto& c : cases) {
        EXPECT_FALSE(parser.ParseSheetToObject(c.id, c.sheet)) << c.id;
        EXPECT_EQ(parser.lastError, c.error);
    }
    settings.timeoutSeconds = 0.2;
    modules::GenericParser impatient(settings);
    EXPECT_FALSE(impatient.ParseSheetToObject("SLOW", 1));
    // Only the sheet's name is required in the message; the wording of the timeout is left open.
    EXPECT_NE(impatient.lastError.find("sheet SLOW/1"), std::string::npos) << impatient.lastError;
    // Default settings hold no address, which gets a message of its own instead of a connection
    // error.
    modules::GenericParser nowhere(modules::SpreadsheetSettings{});
    EXPECT_FALSE(nowhere.ParseSheetToObject("GEN", 1));
    EXPECT_EQ(nowhere.lastError, "no spreadsheet address is set (SpreadsheetSettings.address)");
}

}  // namespace
