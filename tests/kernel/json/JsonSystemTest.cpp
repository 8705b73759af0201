/*
 * Covers the contract of JsonSystem's entry points: what counts as an error, how it is reported,
 * and what is left behind after one. A failed populate must leave the target as it was, a failed
 * deserialize gives no object, and a failed write gives an empty text. Results come back as a
 * status, or through an optional status pointer where the return value is the object or the text.
 * The accepted single-quoted form, the nesting limit and the tree variants are checked as well.
 */
#include "kernel/json/JsonSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "JsonTestRecords.h"

using namespace jsontest;

namespace {

// Nested(3) gives "[[[]]]", so the argument is the exact number of levels.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

class JsonSystemTest : public ::testing::Test {
protected:
    // Fills the containers and the shared pointer, so that a change left over from a failed read
    // has something to disturb.
    Building Sample() {
        Building b;
        b.id = "farm";
        b.level = 4;
        b.workers = {"a"};
        b.prices = {1};
        b.stock = {{"a", 1}};
        b.bonus = std::make_shared<Reward>(Reward{"seed", 1});
        return b;
    }
    kernel::JsonSystem json;
};

}  // namespace

TEST_F(JsonSystemTest, BadTextIsReportedAndLeavesTheTargetUnchanged) {
    // One bad text and a part of the error it must give. In the last case the 64 arrays sit inside
    // an object, which makes 65 levels, one more than the limit.
    struct Case {
        std::string text;
        const char* error;  // part of the reported error
    } cases[] = {
        {R"({"level":)", "parse error"},
        {"", "parse error"},
        {R"({"level":4} trailing)", "parse error"},
        {R"({"id":"x","level":"high"})", "Unexpected token String when reading int. Path 'level'."},
        {R"({"id":"x","level":1.5})", "Unexpected token Float when reading int."},
        {R"({"level":2147483648})", "JSON integer 2147483648 is too large or small for int."},
        {R"({"id":"x","workers":["b",7]})", "Unexpected token Integer when reading string. Path 'workers[1]'."},
        {R"({"reward":5})", "Path 'reward'."},
        {R"({"bonus":{"amount":true}})", "Path 'bonus.amount'."},
        {R"({"prices":{}})", "Unexpected token StartObject"},
        {R"({"rarity":"legendary"})", "Error converting value \"legendary\""},
        {R"({"speed":"fast"})", "Could not convert string to float: fast."},
        {R"({"stock":{"a":2,"b":null}})", "Unexpected token Null when reading int. Path 'stock.b'."},
        {"null", "Unexpected initial token 'Null' when populating object."},
        {R"({"id":"x","unknown":)" + Nested(64) + "}", "MaxDepth of 64"},
    };
    // Several texts put a good "id":"x" ahead of the bad member. A reader that assigned members as
    // it went would leave that id behind, and the comparison with the earlier text would catch it.
    for (const auto& c : cases) {
        Building b = Sample();
        // The address is kept too, because a replacement object with equal contents would give the
        // same serialized text.
        auto bonus = b.bonus;
        std::string before = json.SerializeObject(b);
        kernel::JsonStatus status = json.PopulateObject(c.text, b);
        EXPECT_FALSE(status.ok()) << c.text;
        EXPECT_NE(status.error().find(c.error), std::string::npos) << c.text << " gave: " << status.error();
        EXPECT_EQ(json.SerializeObject(b), before) << c.text;
        EXPECT_EQ(b.bonus, bonus);
    }
}

TEST_F(JsonSystemTest, NamesAndTextsInSingleQuotesAreReadToo) {
    Building b;
    // The doubled backslash is C++ escaping: the JSON itself holds it\'s, an escaped quote inside
    // a text in single quotes.
    ASSERT_TRUE(json.PopulateObject("{ 'id' : 'barn', 'level' : 3, 'workers' : ['a', 'it\\'s'] }", b).ok());
    EXPECT_EQ(b.id, "barn");
    EXPECT_EQ(b.level, 3);
    EXPECT_EQ(std::vector<std::string>(b.workers.begin(), b.workers.end()), (std::vector<std::string>{"a", "it's"}));
    auto made = json.DeserializeObject<Building>("{'id': 'silo'}");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->id, "silo");
    EXPECT_FALSE(json.PopulateObject("{ 'id' : 'barn }", b).ok()) << "an unclosed text is still bad";
    EXPECT_EQ(b.id, "barn");
}

TEST_F(JsonSystemTest, SixtyFourLevelsOfNestingAreRead) {
    kernel::JsonStatus status;
    auto tree = json.DeserializeObject<kernel::JsonTree>(Nested(64), &status);
    EXPECT_TRUE(status.ok()) << status.error();
    // One level past the limit gives no object, and the status carries the failure.
    EXPECT_FALSE(json.DeserializeObject<kernel::JsonTree>(Nested(65), &status));
    EXPECT_FALSE(status.ok());
    // Brackets inside texts do not count.
    EXPECT_TRUE(json.DeserializeObject<Building>(R"({"id":")" + std::string(100, '[') + R"("})", &status));
}

TEST_F(JsonSystemTest, DeserializeMakesANewObjectOrNone) {
    kernel::JsonStatus status;
    auto b = json.DeserializeObject<Building>(R"({"id":"x","level":2})", &status);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->level, 2);
    // An empty result alone is ambiguous. The status tells the null text, which is fine, from the
    // array below, which is a failure.
    EXPECT_FALSE(json.DeserializeObject<Building>("null", &status));
    EXPECT_TRUE(status.ok()) << "null text is no object, not an error";
    EXPECT_FALSE(json.DeserializeObject<Building>("[1]", &status));
    EXPECT_FALSE(status.ok());

    // The type is chosen at run time here, so the result has lost its static type. The cast below
    // must name the same type that was passed to Of.
    auto erased = json.DeserializeObject(kernel::JsonType::Of<Reward>(), R"({"id":"gems","amount":3})");
    ASSERT_TRUE(erased);
    EXPECT_EQ(std::static_pointer_cast<Reward>(erased)->amount, 3);
}

TEST_F(JsonSystemTest, TreesAreReadAndPopulatedLikeText) {
    auto tree = nlohmann::ordered_json::parse(R"({"level":3,"workers":["b"]})");
    Building b = Sample();
    ASSERT_TRUE(json.PopulateTree(tree, b));
    EXPECT_EQ(b.level, 3);
    // Populating appends to a list that is already there: "a" from the sample plus "b" from the
    // tree. The fresh object below starts with an empty list and so ends with one.
    EXPECT_EQ(b.workers.size(), 2u);
    auto fresh = json.DeserializeTree<Building>(tree);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->workers.size(), 1u);
    EXPECT_FALSE(json.PopulateTree(nlohmann::ordered_json::parse(R"({"level":"x"})"), b));
    EXPECT_EQ(b.level, 3);
}

TEST_F(JsonSystemTest, AWriteErrorGivesNoTextAndTheReason) {
    Dated d;
    // Five seconds before the epoch is a date that the converter refuses to write. The failure
    // comes after the object has been started, yet the caller gets an empty text and not a
    // fragment.
    d.at = std::chrono::system_clock::time_point(std::chrono::seconds(-5));
    kernel::JsonStatus status;
    EXPECT_EQ(json.SerializeObject(d, &status), "");
    EXPECT_EQ(status.error(), "Unix epoc starts January 1st, 1970 Path 'at'.");
}
