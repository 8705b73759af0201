/*
 * Checks the depth limit on JSON text and trees, and the rewriting of single-quoted text. Parse,
 * Read, ReadOrThrow and Dump share one process-wide limit, so the fixture restores the default
 * after each test.
 */
#include "platform/text/JsonText.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

using platform::JsonText;
using json = nlohmann::ordered_json;

namespace {

// Builds arrays inside arrays: Nested(3) is "[[[]]]", which is 3 levels deep.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// The process-wide limit, put back after each test.
class JsonTextTest : public ::testing::Test {
protected:
    ~JsonTextTest() override { JsonText::SetMaxDepth(JsonText::kDefaultMaxDepth); }
};

}  // namespace

TEST_F(JsonTextTest, CountsNestingOutsideStringsAndStopsPastTheLimit) {
    // Objects and arrays both count, side-by-side ones don't add up, and brackets inside strings
    // are skipped even after an escaped quote. The fourth text is therefore 2 deep: the outer
    // array and the empty object.
    struct Case {
        std::string text;
        int depth;
    } cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a":[{"b":[]}],"c":{}})", 4},
        {R"(["[[[[", "\"[[", {}])", 2},
        {Nested(100000), 11},  // stops counting just past the limit of 10
    };
    for (const auto& c : cases) EXPECT_EQ(JsonText::NestingDepth(c.text, 10), c.depth) << c.text.substr(0, 40);
}

TEST_F(JsonTextTest, SingleQuotedNamesAndTextsAreWrittenInDoubleQuotes) {
    // An empty result means there was nothing to rewrite or the text could not be read, as with
    // the quote left open.
    struct Case {
        std::string text;
        std::optional<std::string> quoted;
    } cases[] = {
        {"{ 'data' : { 'uno' : 'valor 1' } }", R"({ "data" : { "uno" : "valor 1" } })"},
        {R"({'a': "it's", 'b': 'say "hi"'})", R"({"a": "it's", "b": "say \"hi\""})"},
        {R"({'a': 'it\'s', 'b': 'x\ny'})", R"({"a": "it's", "b": "x\ny"})"},
        {R"({"a": "no single quote outside"})", std::nullopt},
        {"{'open: 1}", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonText::DoubleQuoted(c.text), c.quoted) << c.text;
}

TEST_F(JsonTextTest, ReadsUpToTheLimitAndRefusesDeeperTextUntouched) {
    json tree = "kept";
    EXPECT_TRUE(JsonText::Parse(Nested(512), tree));
    EXPECT_EQ(JsonText::TreeDepth(tree, 1000), 512);

    tree = "kept";
    std::string error;
    EXPECT_FALSE(JsonText::Parse(Nested(513), tree, &error));
    EXPECT_EQ(error, "The JSON text nests deeper than the limit of 512 levels.");
    EXPECT_EQ(tree, "kept");
    EXPECT_FALSE(JsonText::Parse(Nested(100000), tree, &error));
    // Text that breaks off gives the parser's message instead of the depth error, and again leaves
    // the tree as it was.
    EXPECT_FALSE(JsonText::Parse("{\"a\":", tree, &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    EXPECT_EQ(tree, "kept");
    EXPECT_THROW(JsonText::ReadOrThrow(Nested(513)), std::runtime_error);
}

TEST_F(JsonTextTest, TheLimitIsOneSettingForReadingAndWriting) {
    JsonText::SetMaxDepth(3);
    EXPECT_EQ(JsonText::MaxDepth(), 3);
    EXPECT_TRUE(JsonText::Read("[[[1]]]"));
    EXPECT_FALSE(JsonText::Read("[[[[1]]]]"));
    // One empty array wrapped four times is 5 levels, over the limit of 3.
    json deep = json::array();
    for (int i = 0; i < 4; ++i) deep = json::array({deep});
    std::string error;
    EXPECT_FALSE(JsonText::Dump(deep, &error));
    EXPECT_EQ(error, JsonText::DepthError(3));
    EXPECT_EQ(JsonText::Dump(json::parse("[[1]]")).value_or(""), "[[1]]");
    JsonText::SetMaxDepth(0);  // ignored
    EXPECT_EQ(JsonText::MaxDepth(), 3);
}
