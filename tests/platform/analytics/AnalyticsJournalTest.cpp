/*
 * Checks a journal that appends each analytics call as one line of JSON to a file under the data
 * folder. A record gets the current wall clock time as its first field, passes the log filter and
 * is then written; a file that would exceed its limit is first moved aside. A fixed clock and a
 * temporary folder make the lines exactly predictable.
 */
#include "platform/analytics/AnalyticsJournal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/core/Log.h"
#include "platform/time/WallClock.h"

namespace {

using platform::AnalyticsJournal;
namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

class AnalyticsJournalTest : public ::testing::Test {
protected:
    testsupport::TempContent folder;
    platform::FixedWallClock clock{platform::DateTime::FromUnixSeconds(1700000000)};
    platform::WallClock::Scope useClock{clock};
};

class MaskingFilter : public platform::ILogFilter {
public:
    std::string Filter(std::string_view text) const override {
        std::string out(text);
        // Searches from the start after each replacement. This ends because "***" cannot form a
        // new match.
        for (size_t at = out.find("S-abc"); at != std::string::npos; at = out.find("S-abc")) out.replace(at, 5, "***");
        return out;
    }
};

}  // namespace

TEST_F(AnalyticsJournalTest, EachCallIsOneLineWithItsTimeFirstInTheDataFoldersAnalyticsFile) {
    AnalyticsJournal journal(folder.root(), "attribution");
    EXPECT_EQ(journal.path(), (fs::path(folder.root()) / "analytics" / "attribution.jsonl").string());
    journal.Record({{"call", "StartTracking"}});
    // The second line shows the later time, so the clock is read for each record, not once per
    // journal.
    clock.AdvanceSeconds(5);
    journal.Record({{"call", "TrackEvent"}, {"eventName", "af_login"}, {"eventValues", nlohmann::ordered_json::object()}});
    EXPECT_EQ(Lines(journal.path()), (std::vector<std::string>{
                                         R"({"time":1700000000,"call":"StartTracking"})",
                                         R"({"time":1700000005,"call":"TrackEvent","eventName":"af_login","eventValues":{}})"}));

    AnalyticsJournal again(folder.root(), "attribution");
    again.Record({{"call", "StartTracking"}});
    EXPECT_EQ(Lines(journal.path()).size(), 3u) << "a later run appends";
}

TEST_F(AnalyticsJournalTest, AFullFileMovesAsideAndANewOneBegins) {
    const std::string line = R"({"time":1700000000,"call":"Log","text":"0123456789"})";  // 52 bytes and a new line
    // The limit is 3 * (52 + 1) = 159 bytes, new lines included, so three records fill the file
    // exactly.
    AnalyticsJournal journal(folder.root(), "app_events", 3 * (line.size() + 1));
    for (int i = 0; i < 3; ++i) journal.Record({{"call", "Log"}, {"text", "0123456789"}});
    EXPECT_EQ(Lines(journal.path()).size(), 3u) << "exactly at the limit";
    EXPECT_FALSE(fs::exists(journal.previousPath()));
    // A fourth record would make 212 bytes, so the three older lines move to previousPath and this
    // one starts the new file.
    journal.Record({{"call", "Log"}, {"text", "0123456789"}});
    EXPECT_EQ(Lines(journal.path()).size(), 1u);
    EXPECT_EQ(Lines(journal.previousPath()).size(), 3u);
    // Two of these fill the file again and the third moves it aside, replacing the older file.
    for (int i = 0; i < 3; ++i) journal.Record({{"call", "Log"}, {"text", "0123456789"}});
    EXPECT_EQ(Lines(journal.path()).size(), 1u);
    EXPECT_EQ(Lines(journal.previousPath()).size(), 3u) << "only one older file is kept";
}

TEST_F(AnalyticsJournalTest, LinesPassTheLogFilterAndBadTextIsReplaced) {
    MaskingFilter filter;
    // The log keeps a pointer to this local filter, so it has to be taken out again before the
    // test ends. That happens ahead of the ASSERT, which could return early.
    platform::Log::SetFilter(&filter);
    AnalyticsJournal journal(folder.root(), "game_analytics");
    journal.Record({{"call", "NewErrorEvent"}, {"message", "session S-abc"}});
    // The text ends with two bytes of a three-byte UTF-8 character. The JSON library by default
    // throws when it writes such text, so the bytes must be replaced for the record to survive.
    journal.Record({{"call", "NewErrorEvent"}, {"message", std::string("cut \xE2\x82")}});
    platform::Log::SetFilter(nullptr);
    auto lines = Lines(journal.path());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"time":1700000000,"call":"NewErrorEvent","message":"session ***"})");
    // With exceptions off, a line that does not parse gives a discarded value, which is not an
    // object.
    EXPECT_TRUE(nlohmann::json::parse(lines[1], nullptr, false).is_object()) << lines[1];
}

TEST_F(AnalyticsJournalTest, WithoutADataFolderNothingIsWrittenAndAnUnwritableOneIsLoggedOnce) {
    // An empty data folder turns the journal off: it has no path, and Record does nothing.
    AnalyticsJournal none("", "attribution");
    none.Record({{"call", "StartTracking"}});
    EXPECT_EQ(none.path(), "");

    platform::CapturingLogSink log;
    const std::string file = folder.root() + "/not-a-folder";
    // An ordinary file stands where the data folder should be, so no folder can be made beneath
    // it. The temporary stream closes at the end of the statement, before the journal is used.
    std::ofstream(file) << "x";
    AnalyticsJournal blocked(file, "attribution");
    blocked.Record({{"call", "StartTracking"}});
    blocked.Record({{"call", "StartTracking"}});
    // Two records fail but only the first is reported, so a bad folder does not flood the log.
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "cannot be written"), 1u);
}
