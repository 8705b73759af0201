/*
 * Checks how JsonSystem turns records, maps and their members into JSON text and back. Serializing
 * and deserializing cover the text forms, such as nulls, enums and special floating-point values.
 * PopulateObject covers what happens to values already held, which depends on the kind of member
 * and on marks in the record. Most failures come back through a JsonStatus, which the fixture's
 * helpers turn into test failures, while a badly described record is treated as misuse.
 */
#include "kernel/json/JsonCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "ExpectMisuse.h"
#include "JsonTestRecords.h"

using namespace jsontest;

namespace {

class JsonCodecTest : public ::testing::Test {
protected:
    template <typename T>
    std::string Write(const T& value) {
        kernel::JsonStatus status;
        std::string text = json.SerializeObject(value, &status);
        EXPECT_TRUE(status.ok()) << status.error();
        return text;
    }
    // On failure this records a test failure and returns a default Building, so callers can
    // inspect members without handling an empty optional.
    Building Read(const std::string& text) {
        kernel::JsonStatus status;
        auto b = json.DeserializeObject<Building>(text, &status);
        EXPECT_TRUE(status.ok()) << text << ": " << status.error();
        return b.value_or(Building{});
    }
    kernel::JsonSystem json;
};

}  // namespace

TEST_F(JsonCodecTest, DefaultRecordIsWrittenCompactWithNullsAndEnumsAsIntegers) {
    // The literal fixes the member order as well as the forms: a floating-point zero keeps its
    // decimal and an integer zero has none, and an unset name is null while an empty id is an
    // empty string.
    EXPECT_EQ(Write(Building{}),
              R"({"id":"","name":null,"level":0,"speed":0.0,"money":0.0,"active":false,"big":0,"rarity":0,)"
              R"("workers":[],"prices":[],"stock":{},"reward":{"id":"","amount":0},"bonus":null})");
}

TEST_F(JsonCodecTest, MemberValuesAreWrittenInTheirTextForm) {
    Building b;
    b.id = "farm \"1\"";
    b.name = "Tomato";
    b.level = -3;
    // Must come out as 0.1. Widening the float to double before writing would give
    // 0.10000000149011612.
    b.speed = 0.1f;
    b.money = 100;
    b.active = true;
    // This is 2^53 + 1, the first positive integer a double cannot represent; passing through a
    // double would change its last digit.
    b.big = 9007199254740993;
    b.rarity = Rarity::EPIC;
    b.workers = {"a", "b"};
    b.prices = {1, 2};
    b.stock = {{"x", 1}};
    b.reward = {"gems", 5};
    b.bonus = std::make_shared<Reward>(Reward{"seed", 1});
    EXPECT_EQ(Write(b), R"({"id":"farm \"1\"","name":"Tomato","level":-3,"speed":0.1,"money":100.0,"active":true,)"
                        R"("big":9007199254740993,"rarity":2,"workers":["a","b"],"prices":[1,2],"stock":{"x":1},)"
                        R"("reward":{"id":"gems","amount":5},"bonus":{"id":"seed","amount":1}})");
}

TEST_F(JsonCodecTest, NanAndInfinitiesRoundTripAsStrings) {
    Building b;
    // JSON numbers cannot express NaN or the infinities, so they travel as strings.
    b.money = std::nan("");
    b.speed = -HUGE_VALF;
    std::string text = Write(b);
    EXPECT_NE(text.find(R"("speed":"-Infinity","money":"NaN")"), std::string::npos) << text;
    Building back = Read(text);
    // NaN is unequal even to itself, so an equality check would fail here.
    EXPECT_TRUE(std::isnan(back.money));
    EXPECT_EQ(back.speed, -HUGE_VALF);
    EXPECT_EQ(Read(R"({"money":"Infinity"})").money, HUGE_VAL);
}

TEST_F(JsonCodecTest, ReadingFollowsTheTextForm) {
    // Enums are read from their number or from their name in any of the spellings tried, and
    // member names match despite a different case. Unknown keys are skipped together with their
    // nested values, and null for a plain text leaves it empty instead of failing.
    struct Case {
        const char* text;
        std::function<bool(const Building&)> holds;
    } cases[] = {
        {R"({"rarity":2})", [](const Building& b) { return b.rarity == Rarity::EPIC; }},
        {R"({"rarity":"rare"})", [](const Building& b) { return b.rarity == Rarity::RARE; }},
        {R"({"rarity":"Epic"})", [](const Building& b) { return b.rarity == Rarity::EPIC; }},
        {R"({"LEVEL":3})", [](const Building& b) { return b.level == 3; }},
        {R"({"Level":3,"level":4})", [](const Building& b) { return b.level == 4; }},
        {R"({"unknown":{"deep":[1,2]},"level":5})", [](const Building& b) { return b.level == 5; }},
        {R"({"speed":3})", [](const Building& b) { return b.speed == 3.0f; }},
        {R"({"speed":0.1})", [](const Building& b) { return b.speed == 0.1f; }},
        {R"({"big":-9007199254740993})", [](const Building& b) { return b.big == -9007199254740993; }},
        {R"({"name":null,"id":null,"bonus":null})",
         [](const Building& b) { return !b.name && b.id.empty() && !b.bonus; }},
        {R"({"bonus":{"AMOUNT":2}})", [](const Building& b) { return b.bonus && b.bonus->amount == 2; }},
        {R"({"stock":{"b":2,"a":1}})", [](const Building& b) { return b.stock.size() == 2 && b.stock.at("a") == 1; }},
    };
    for (const auto& c : cases) EXPECT_TRUE(c.holds(Read(c.text))) << c.text;
}

TEST_F(JsonCodecTest, AbsentKeysKeepTheirValues) {
    Building b;
    b.id = "keep";
    b.level = 9;
    // Only members named in the text are written. This differs from merging records with
    // PopulateDictionary, where an absent number arrives as a default and overwrites.
    ASSERT_TRUE(json.PopulateObject(R"({"money":2.5})", b));
    EXPECT_EQ(b.id, "keep");
    EXPECT_EQ(b.level, 9);
    EXPECT_EQ(b.money, 2.5);
}

TEST_F(JsonCodecTest, PopulateFillsObjectsInPlaceAppendsListsAndReplacesArrays) {
    Building b;
    b.workers = {"a", "b"};
    b.prices = {1, 2};
    b.stock = {{"a", 1}, {"b", 2}};
    b.reward = {"gems", 5};
    b.bonus = std::make_shared<Reward>(Reward{"seed", 1});
    auto bonus = b.bonus;
    // Each kind of member reacts in its own way. The list workers grows from two to five entries,
    // while the array prices is replaced. In stock, b changes from 2 to 5, c is added and a stays.
    // Nested records keep what the text leaves out, such as the amount of 1 in bonus.
    ASSERT_TRUE(json.PopulateObject(
        R"({"workers":["c","d","e"],"prices":[3],"stock":{"b":5,"c":3},"reward":{"amount":6},"bonus":{"id":"x"}})", b));
    EXPECT_EQ(b.workers, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(b.prices, (std::vector<int>{3}));
    EXPECT_EQ(b.stock, (std::map<std::string, int>{{"a", 1}, {"b", 5}, {"c", 3}}));
    EXPECT_EQ(b.reward.id, "gems");
    EXPECT_EQ(b.reward.amount, 6);
    EXPECT_EQ(b.bonus, bonus) << "a held record keeps its identity";
    EXPECT_EQ(b.bonus->id, "x");
    EXPECT_EQ(b.bonus->amount, 1);
}

TEST_F(JsonCodecTest, MarkedMembersAreReplacedOrKeepTheirValueOnNull) {
    Marked m;
    m.replaced = {1, 2};
    m.keep = "x";
    // The marks change the usual handling: replaced becomes 3 alone and does not grow to 1, 2, 3,
    // and null does not clear keep.
    ASSERT_TRUE(json.PopulateObject(R"({"replaced":[3],"keep":null})", m));
    EXPECT_EQ(m.replaced, (std::vector<int>{3}));
    EXPECT_EQ(m.keep, "x");
    // Without its mark a null member would be written as null, like name in the default record.
    m.keep.reset();
    EXPECT_EQ(Write(m), R"({"replaced":[3],"start":7})") << "a member that ignores nulls is not written while null";
    EXPECT_EQ(json.DeserializeObject<Marked>("{}")->start, 7) << "constructed defaults stay";
}

TEST_F(JsonCodecTest, DerivedRecordsListTheirBaseMembersFirst) {
    Derived d;
    d.id = "a";
    d.extra = "b";
    EXPECT_EQ(Write(d), R"({"id":"a","amount":0,"extra":"b"})");
    // The base member amount is read although it follows extra, so reading does not depend on the
    // order used for writing.
    EXPECT_EQ(json.DeserializeObject<Derived>(R"({"extra":"z","amount":3})")->amount, 3);
}

TEST_F(JsonCodecTest, IntegerMapKeysAreDigits) {
    // Integer keys sort by value, so 2 comes before 10; sorted as text, 10 would be first.
    std::map<int, std::string> m{{2, "b"}, {10, "j"}};
    EXPECT_EQ(Write(m), R"({"2":"b","10":"j"})");
    auto back = json.DeserializeObject<std::map<int, std::string>>(R"({"-4":"x"})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at(-4), "x");
    kernel::JsonStatus status;
    // The whole key has to be a number: 4x is refused and not cut to 4, and the error names the
    // offending key.
    EXPECT_FALSE((json.DeserializeObject<std::map<int, std::string>>(R"({"4x":"x"})", &status)));
    EXPECT_NE(status.error().find("4x"), std::string::npos);
}

namespace {
// Visiting the same name twice would put a duplicate key into the written object.
struct Twice {
    int a = 0;
    template <typename V>
    void Visit(V& v) {
        v("a", a);
        v("a", a);
    }
};
}  // namespace

TEST_F(JsonCodecTest, RecordsThatListAMemberTwiceAreRejected) {
    EXPECT_MISUSE(Write(Twice{}), "is listed twice in one record.s Visit");
}

TEST_F(JsonCodecTest, OrderedMapsKeepTheDocumentOrderAndReplaceEachNamedEntry) {
    using Map = kernel::OrderedMap<std::string, std::shared_ptr<Reward>>;
    Map m;
    ASSERT_TRUE(json.PopulateObject(R"({"z":{"id":"z","amount":1},"a":{"id":"a","amount":2}})", m));
    // Holding the old record keeps its memory in use, so a new record cannot get the same address
    // and spoil the comparison below.
    auto z = m.at("z");
    // The entry z keeps its first place although its record is new, and its amount falls from 1 to
    // 0 because the text omits it. The new key m goes to the end, and a is not named and stays.
    ASSERT_TRUE(json.PopulateObject(R"({"m":{"id":"m"},"z":{"id":"z2"}})", m));
    EXPECT_EQ(m.Keys(), (std::vector<std::string>{"z", "a", "m"}));
    EXPECT_NE(m.at("z"), z) << "a named entry takes a newly read record";
    EXPECT_EQ(m.at("z")->amount, 0);
    EXPECT_EQ(Write(m), R"({"z":{"id":"z2","amount":0},"a":{"id":"a","amount":2},"m":{"id":"m","amount":0}})");
}
