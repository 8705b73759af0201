/*
 * Checks PopulateDictionary, which merges a map of newly read records into a map already held. A
 * known key has its record filled in place, so whoever else holds that record sees the change; an
 * unknown key takes the incoming record, and no key is removed. The incoming side is made of
 * complete records and not of JSON text, so members the reply left out arrive with default values.
 * Whether such a default overwrites the old value depends on the kind of member.
 */
#include "kernel/json/IJsonSystem.h"

#include <gtest/gtest.h>

#include "JsonTestRecords.h"

using namespace jsontest;

namespace {

using Map = std::map<std::string, std::shared_ptr<Building>>;

class PopulateDictionaryTest : public ::testing::Test {
protected:
    // The incoming map as a reply gives it: newly read records.
    Map Incoming(const std::string& text) {
        kernel::JsonStatus status;
        auto m = json.DeserializeObject<Map>(text, &status);
        EXPECT_TRUE(status.ok()) << status.error();
        // A failed read has already been recorded as a test failure; the empty map lets the test
        // go on without touching an empty optional.
        return m.value_or(Map{});
    }
    // The values set here differ from the defaults, so a test can tell a kept member from an
    // overwritten one.
    std::shared_ptr<Building> Known() {
        auto b = std::make_shared<Building>();
        b->id = "b1";
        b->name = "Old";
        b->level = 5;
        b->money = 2.5;
        b->workers = {"w1", "w2"};
        b->prices = {1, 2};
        b->stock = {{"a", 1}, {"b", 2}};
        b->reward = {"gems", 3};
        b->bonus = std::make_shared<Reward>(Reward{"seed", 4});
        return b;
    }
    kernel::JsonSystem json;
};

}  // namespace

TEST_F(PopulateDictionaryTest, AKnownRecordKeepsItsIdentityAndTakesTheIncomingMembers) {
    auto known = Known();
    auto bonus = known->bonus;
    Map data{{"b1", known}};
    // The reply carries only id, name, money and stock. The other members enter the merge as
    // defaults: numbers overwrite, so level drops from 5 to 0, while null or empty texts, lists
    // and nested pointers leave the held value alone.
    ASSERT_TRUE(json.PopulateDictionary(data, Incoming(R"({"b1":{"id":"b1","name":null,"money":7.5,"stock":{"b":9}}})")));
    ASSERT_EQ(data.at("b1"), known) << "the record already held stays the same object";
    EXPECT_EQ(known->name, "Old") << "a null member keeps its old value";
    EXPECT_EQ(known->money, 7.5);
    EXPECT_EQ(known->level, 0) << "a number the reply leaves out takes the newly read record's default";
    EXPECT_EQ(known->reward.amount, 0) << "a nested record is filled in place with the incoming defaults";
    EXPECT_EQ(known->reward.id, "gems") << "texts the reply leaves out keep their value";
    EXPECT_EQ(known->stock, (std::map<std::string, int>{{"a", 1}, {"b", 9}})) << "nested maps merge key by key";
    EXPECT_EQ(known->bonus, bonus) << "a held nested record the reply leaves out stays";
    EXPECT_EQ(known->workers, (std::vector<std::string>{"w1", "w2"})) << "an absent list stays";
    EXPECT_EQ(known->prices, (std::vector<int>{1, 2})) << "an absent array stays";
}

TEST_F(PopulateDictionaryTest, ListsTheIncomingRecordCarriesAreReplacedNotAppended) {
    auto known = Known();
    Map data{{"b1", known}};
    auto reply = Incoming(R"({"b1":{"workers":["w2","w3"],"prices":[8]}})");
    ASSERT_TRUE(json.PopulateDictionary(data, reply));
    // The second merge uses the same reply. Appending would already have given w1, w2, w2, w3
    // after the first one and grown again here.
    ASSERT_TRUE(json.PopulateDictionary(data, reply));
    EXPECT_EQ(known->workers, (std::vector<std::string>{"w2", "w3"})) << "merging the same record twice adds nothing";
    EXPECT_EQ(known->prices, (std::vector<int>{8}));
}

TEST_F(PopulateDictionaryTest, UnknownKeysTakeTheIncomingObjectAndNoKeyIsRemoved) {
    auto known = Known();
    Map data{{"b1", known}};
    Map incoming = Incoming(R"({"b2":{"id":"b2","level":1}})");
    auto fresh = incoming.at("b2");
    ASSERT_TRUE(json.PopulateDictionary(data, incoming));
    EXPECT_EQ(data.at("b2"), fresh) << "the incoming record object itself is stored";
    EXPECT_EQ(data.at("b1"), known);
    EXPECT_EQ(known->level, 5) << "a key the reply does not name is untouched";
    ASSERT_TRUE(json.PopulateDictionary(data, Map{}));
    EXPECT_EQ(data.size(), 2u);
}

TEST_F(PopulateDictionaryTest, RecordsHeldByValueStayInPlace) {
    std::map<std::string, Building> data;
    data["b1"].level = 3;
    data["b1"].name = "Kept";
    // A std::map element keeps its address while it lives, so a changed address would mean the
    // entry was erased and added again. Plain assignment would pass that check too; the kept name
    // is what shows a member-by-member merge.
    const Building* address = &data["b1"];
    auto incoming = json.DeserializeObject<std::map<std::string, Building>>(R"({"b1":{"money":1.0}})");
    ASSERT_TRUE(incoming);
    ASSERT_TRUE(json.PopulateDictionary(data, *incoming));
    EXPECT_EQ(&data["b1"], address);
    EXPECT_EQ(data["b1"].money, 1.0);
    EXPECT_EQ(data["b1"].level, 0);
    EXPECT_EQ(data["b1"].name, "Kept");
}

TEST_F(PopulateDictionaryTest, AnErrorEndsTheMergeAndKeepsWhatWasMerged) {
    using Dates = std::map<std::string, std::shared_ptr<Dated>>;
    auto a = std::make_shared<Dated>(), b = std::make_shared<Dated>();
    Dates data{{"a", a}, {"b", b}};
    auto inA = std::make_shared<Dated>(), inB = std::make_shared<Dated>();
    inA->at = std::chrono::system_clock::time_point(std::chrono::seconds(100));
    // A time before the epoch is the value that makes the merge fail.
    inB->at = std::chrono::system_clock::time_point(std::chrono::seconds(-100));
    // Keys are merged in map order, a before b. The date of a is therefore already stored when b
    // fails, and it is not rolled back, while b keeps its default.
    kernel::JsonStatus status = json.PopulateDictionary(data, Dates{{"a", inA}, {"b", inB}});
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(a->at, inA->at);
    EXPECT_EQ(b->at.time_since_epoch().count(), 0);
}
