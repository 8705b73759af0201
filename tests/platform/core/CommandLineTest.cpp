/*
 * Covers a parser to which a program declares its flags, each with a handler that takes the value
 * or reports an error. Parse takes the usual argc and argv and answers Run, Help or Error, and
 * after an Error error() holds the message. The fixture declares four flags that write into an
 * Options object, so the tests compare its fields, the messages and the generated help.
 */
#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::CommandLine;

namespace {

// The defaults show when a flag was not given: seconds starts at -1, a value the parser would
// refuse because its lower bound is 0.
struct Options {
    std::string content = "content";
    double seconds = -1;
    int port = 0;
    bool headless = false;
};

class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest() {
        // Each declaration returns the CommandLine, so they chain, and the help lists the flags in
        // this order.
        line.Value("--content", "DIR", "the game content folder", CommandLine::Text(options.content))
            .Value("--seconds", "N", "play N seconds of game time, then quit", CommandLine::Number(options.seconds, 0))
            .Value("--port", "N", "the loopback port", CommandLine::Integer(options.port, 0, 65535))
            .Switch("--headless", "no window", [this] { options.headless = true; });
    }
    // Puts a program name in front, as in a real argv, so tests list the arguments alone. args is
    // a copy, so the caller's list is not changed.
    CommandLine::Outcome Parse(std::vector<const char*> args) {
        args.insert(args.begin(), "prog");
        return line.Parse(static_cast<int>(args.size()), args.data());
    }

    // The handlers held by line write here. Declared first, it is destroyed after line.
    Options options;
    CommandLine line{"prog", "does a thing"};
};

TEST_F(CommandLineTest, TakesValuesFollowingOrJoinedToTheirFlagAndSwitches) {
    EXPECT_EQ(Parse({"--content", "/tmp/c", "--seconds=2.5", "--headless", "--port", "8080"}), CommandLine::Outcome::Run);
    EXPECT_EQ(options.content, "/tmp/c");
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.port, 8080);
    EXPECT_TRUE(options.headless);
    EXPECT_EQ(line.error(), "");
}

TEST_F(CommandLineTest, EachErrorNamesTheFlagItIsAbout) {
    // The messages depend on the step that fails: -1 is a number below the bound, while inf is
    // refused as no number at all, though the C library's strtod would accept it. For the port,
    // 70000 and 12x share one message, which covers both range and form.
    const std::vector<std::pair<std::vector<const char*>, std::string>> cases = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"--bogus=1"}, "unknown flag --bogus"},
        {{"stray"}, "unexpected argument 'stray' (every value follows its flag)"},
        {{"--seconds"}, "--seconds needs a value (N)"},
        {{"--content", "c", "--seconds"}, "--seconds needs a value (N)"},
        {{"--seconds", "soon"}, "--seconds: 'soon' is not a number"},
        {{"--seconds", "-1"}, "--seconds: '-1' is below 0"},
        {{"--seconds", "inf"}, "--seconds: 'inf' is not a number"},
        {{"--port", "70000"}, "--port: '70000' is not a whole number from 0 to 65535"},
        {{"--port", "12x"}, "--port: '12x' is not a whole number from 0 to 65535"},
        {{"--content="}, "--content: the value is empty"},
        {{"--headless=yes"}, "--headless takes no value"},
    };
    for (const auto& [args, error] : cases) {
        // All cases run on one parser, so each Parse has to replace the message of the one before.
        EXPECT_EQ(Parse(args), CommandLine::Outcome::Error) << error;
        EXPECT_EQ(line.error(), error);
    }
}

TEST_F(CommandLineTest, HelpListsEveryFlagOnOneLineEach) {
    // The help flag needs no declaration and also works after other flags.
    EXPECT_EQ(Parse({"--seconds", "1", "--help"}), CommandLine::Outcome::Help);
    EXPECT_EQ(Parse({"-h"}), CommandLine::Outcome::Help);
    // The descriptions share one column set by the longest flag: --content DIR has 13 characters,
    // so with two spaces on either side the texts start after 17.
    EXPECT_EQ(line.Help(),
              "usage: prog [--content DIR] [--seconds N] [--port N] [--headless]\n"
              "prog does a thing.\n"
              "\n"
              "  --content DIR  the game content folder\n"
              "  --seconds N    play N seconds of game time, then quit\n"
              "  --port N       the loopback port\n"
              "  --headless     no window\n"
              "  --help, -h     print this help and exit\n");
}

TEST_F(CommandLineTest, AnOptionalValueIsTheNextArgumentUnlessThatIsAFlag) {
    struct Case {
        std::vector<const char*> args;
        bool seen;
        std::string value;
    };
    const std::vector<Case> cases = {
        {{"--self-test"}, true, ""},
        {{"--self-test", "TestJson"}, true, "TestJson"},
        {{"--self-test=TestJson"}, true, "TestJson"},
        {{"--self-test", "--headless"}, true, ""},
        {{"--headless"}, false, ""},
    };
    for (const auto& c : cases) {
        bool seen = false;
        std::string value = "unset";
        CommandLine optional("prog", "does a thing");
        // The handler returns an error text, and an empty one accepts the value.
        optional.OptionalValue("--self-test", "NAME", "run the self-tests", [&](const std::string& v) {
            seen = true;
            value = v;
            return std::string();
        });
        optional.Switch("--headless", "no window", [] {});
        std::vector<const char*> args = c.args;
        args.insert(args.begin(), "prog");
        ASSERT_EQ(optional.Parse(static_cast<int>(args.size()), args.data()), CommandLine::Outcome::Run);
        EXPECT_EQ(seen, c.seen);
        if (c.seen) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(optional.Usage(), "usage: prog [--self-test [NAME]] [--headless]");
    }
}

TEST_F(CommandLineTest, AFlagDeclaredTwiceIsAMistakeOfTheProgram) {
    // A bad argument gives Outcome::Error, but a duplicate declaration throws as soon as it is
    // made, before any Parse.
    EXPECT_THROW(line.Switch("--headless", "again", [] {}), std::logic_error);
}

}  // namespace
