/*
 * Checks the console and file log sinks by what ends up in their output. The console test hands
 * the sink a temporary stream and reads it back with Printed. The file tests log below a temporary
 * folder and read the result with ReadAll. The time in a file line differs from run to run, so
 * TimeStamped compares its shape and not its value.
 */
#include "platform/core/LogSinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <cctype>
#include <vector>
#include <sstream>

#include "TestSupport.h"

using platform::ConsoleLogSink;
using platform::LogLevel;
using platform::RotatingFileLogSink;

namespace {

// A file that cannot be opened gives an empty string, so a later find fails the expectation
// instead of throwing.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// "YYYY-MM-DD HH:MM:SS.mmm " and then `rest`.
bool TimeStamped(const std::string& line, const std::string& rest) {
    // Each 'd' accepts any digit; every other character has to match itself.
    const std::string pattern = "dddd-dd-dd dd:dd:dd.ddd ";
    // The length is compared first, which keeps compare and the loop below inside the line. The
    // pattern has 24 characters, so "[debug] detail" with its 14 needs a line of exactly 38.
    if (line.size() != pattern.size() + rest.size() || line.compare(pattern.size(), rest.size(), rest) != 0) return false;
    for (size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(line[i])) : line[i] != pattern[i]) return false;
    return true;
}

// The newline that ends the last line adds no empty entry, so the count equals the number of lines
// written.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The rewind also serves as the repositioning C requires between writing to a stream and reading
// from it. The character is kept in an int so that EOF stays distinct from a 0xFF byte.
std::string Printed(std::FILE* file) {
    std::rewind(file);
    std::string text;
    for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
    return text;
}

TEST(ConsoleLogSinkTest, ShowsItsLevelAndUpNoticesBare) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        // With the threshold at Notice the first two writes vanish, and only levels above Notice
        // carry a tag.
        ConsoleLogSink console(out, LogLevel::Notice);
        console.Write(LogLevel::Debug, "detail");
        console.Write(LogLevel::Info, "#Task# timings");
        console.Write(LogLevel::Notice, "orchard: game server http://127.0.0.1:1/");
        console.Write(LogLevel::Warning, "careful");
        console.Write(LogLevel::Error, "broken");
    }
    EXPECT_EQ(Printed(out), "orchard: game server http://127.0.0.1:1/\n[warning] careful\n[error] broken\n");
    std::fclose(out);

    out = std::tmpfile();
    ConsoleLogSink verbose(out, LogLevel::Debug);
    verbose.Write(LogLevel::Debug, "detail");
    verbose.Write(LogLevel::Info, "#Task# timings");
    EXPECT_EQ(Printed(out), "[debug] detail\n[info] #Task# timings\n");
    std::fclose(out);
}

class RotatingFileLogSinkTest : public ::testing::Test {
protected:
    // Must stay declared before path, whose initializer calls folder.root().
    testsupport::TempContent folder;
    std::string path = folder.root() + "/logs/orchard.log";
};

TEST_F(RotatingFileLogSinkTest, KeepsEveryLevelWithItsTimeInAFolderItMakes) {
    RotatingFileLogSink file(path);
    ASSERT_TRUE(file.Open());
    file.Write(LogLevel::Debug, "detail");
    file.Write(LogLevel::Info, "{\"session\":\"***\"}");
    file.Write(LogLevel::Error, "broken");
    const std::vector<std::string> lines = Lines(ReadAll(path));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(TimeStamped(lines[0], "[debug] detail")) << lines[0];
    EXPECT_TRUE(TimeStamped(lines[1], "[info] {\"session\":\"***\"}")) << lines[1];
    EXPECT_TRUE(TimeStamped(lines[2], "[error] broken")) << lines[2];
}

TEST_F(RotatingFileLogSinkTest, RotatesBySizeKeepingTheNewestFiles) {
    const std::string line(60, 'x');  // about 90 bytes a line with its time and level
    // A line takes about 93 bytes, so two fit into 200 and a third passes it. Three files of at
    // most three lines cannot hold all twelve, so the oldest must be dropped.
    RotatingFileLogSink file(path, 200, 2);
    ASSERT_TRUE(file.Open());
    for (int i = 0; i < 12; ++i) file.Write(LogLevel::Info, std::to_string(i) + line);
    EXPECT_TRUE(std::filesystem::exists(path + ".1"));
    EXPECT_TRUE(std::filesystem::exists(path + ".2"));
    EXPECT_FALSE(std::filesystem::exists(path + ".3"));
    // The bound is 300 and not 200, which leaves room for the line that crosses the limit: three
    // lines come to about 280 bytes.
    for (const std::string& p : {path, path + ".1", path + ".2"}) EXPECT_LE(std::filesystem::file_size(p), 300u) << p;
    // Lines 9 to 11 went to the newest files, the first lines are gone.
    EXPECT_NE((ReadAll(path + ".1") + ReadAll(path)).find("11" + line), std::string::npos);
    EXPECT_EQ((ReadAll(path + ".2") + ReadAll(path + ".1") + ReadAll(path)).find("] 0" + line), std::string::npos);
}

TEST_F(RotatingFileLogSinkTest, AFileAlreadyPastItsSizeIsRotatedAtOpen) {
    folder.Write("logs/orchard.log", std::string(500, 'o'));
    RotatingFileLogSink file(path, 200, 3);
    ASSERT_TRUE(file.Open());
    file.Write(LogLevel::Info, "a new run");
    EXPECT_EQ(std::filesystem::file_size(path + ".1"), 500u);
    EXPECT_NE(ReadAll(path).find("a new run"), std::string::npos);
}

TEST_F(RotatingFileLogSinkTest, SaysWhyWhenItCannotOpen) {
    // A plain file in the folder's place makes the path impossible to create, whatever rights the
    // test runs with.
    folder.Write("blocker", "a file where the folder would go");
    RotatingFileLogSink file(folder.root() + "/blocker/orchard.log");
    std::string why;
    EXPECT_FALSE(file.Open(&why));
    EXPECT_NE(why.find("blocker"), std::string::npos) << why;
    file.Write(LogLevel::Error, "dropped quietly");  // no file: nothing written, no crash
}

}  // namespace
