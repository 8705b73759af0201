/*
 * Checks how a JsonSystem reads and writes the types that need a converter: dates, vectors,
 * untyped arrays, reactive properties and members of an abstract type. The small records here list
 * their members in a Visit template, and the system walks that same list for both directions. The
 * fixture passes one creation converter to the system and keeps its own pointer to it, so a test
 * can run some JSON through and then look at what the converter was asked. Error texts are part of
 * what is checked, including the path of the offending member.
 */
#include "kernel/json/JsonConverters.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "JsonTestRecords.h"

using namespace std::chrono;
using namespace jsontest;

namespace {

// Abstract on purpose: the system cannot construct one by itself, so a member of this type can be
// read only with the help of a creation converter.
struct IMember {
    virtual ~IMember() = default;
    virtual std::string Describe() const = 0;
};

struct Member : IMember {
    std::string name;
    int rank = 0;
    // Left out of Visit, so reading cannot set it and writing does not show it. A true value
    // therefore proves that the object came from Create.
    bool madeByFactory = false;
    std::string Describe() const override { return name + ":" + std::to_string(rank); }
    template <typename V>
    void Visit(V& v) {
        v("name", name);
        v("rank", rank);
    }
};

class MemberConverter : public kernel::JsonCreationConverter<IMember, Member> {
public:
    // Returns a blank object. The values from the JSON arrive afterwards through Member::Visit,
    // which is why Create only records the call and sets the one flag that Visit does not know.
    std::shared_ptr<Member> Create(std::type_index, const nlohmann::ordered_json& object) override {
        ++created;
        // Overwritten on each call, so after a list has been read only the text of its last
        // element remains.
        lastObject = object.dump();
        auto m = std::make_shared<Member>();
        m->madeByFactory = true;
        return m;
    }
    int created = 0;
    std::string lastObject;
};

struct Clan {
    std::shared_ptr<IMember> leader;
    kernel::List<std::shared_ptr<IMember>> members;
    template <typename V>
    void Visit(V& v) {
        v("leader", leader);
        v("members", members);
    }
};

struct Props {
    platform::IntReactiveProperty gems;
    std::shared_ptr<platform::IntReactiveProperty> level;
    std::shared_ptr<platform::StringReactiveProperty> nick;
    template <typename V>
    void Visit(V& v) {
        v("gems", gems);
        v("level", level);
        v("nick", nick);
    }
};

struct Placed {
    platform::Vector2 at;
    platform::Vector3 pos;
    kernel::DynamicArray values;
    template <typename V>
    void Visit(V& v) {
        v("at", at);
        v("pos", pos);
        v("values", values);
    }
};


class JsonConvertersTest : public ::testing::Test {
protected:
    // Must stay declared before json: members are initialised in declaration order, and the system
    // is built from this pointer.
    std::shared_ptr<MemberConverter> members = std::make_shared<MemberConverter>();
    kernel::JsonSystem json{members};
};

}  // namespace

TEST_F(JsonConvertersTest, TheSystemListsItsConvertersInOrderWithTheCreationConverterLast) {
    const auto& list = json.settings().converters;
    ASSERT_EQ(list.size(), 7u);
    EXPECT_TRUE(list[0]->CanConvert(typeid(kernel::DynamicArray)));
    EXPECT_TRUE(list[1]->CanConvert(typeid(system_clock::time_point)));
    EXPECT_TRUE(list[2]->CanConvert(typeid(platform::Vector2)));
    EXPECT_TRUE(list[3]->CanConvert(typeid(platform::Vector3)));
    EXPECT_TRUE(list[4]->CanConvert(typeid(platform::IntReactiveProperty)));
    EXPECT_TRUE(list[5]->CanConvert(typeid(platform::StringReactiveProperty)));
    // Compared by address, to show that the system holds the very converter it was given. The cast
    // brings the pointer to the base type that the list stores.
    EXPECT_EQ(list[6].get(), static_cast<kernel::JsonConverter*>(members.get()));
    // The two vector converters serve writing only. Reading a vector therefore falls back to its
    // members, which is what lets a partial object such as {"z":9} change one coordinate.
    EXPECT_FALSE(list[2]->CanRead());
    EXPECT_FALSE(list[3]->CanRead());
    EXPECT_TRUE(list[0]->CanRead());
}

TEST_F(JsonConvertersTest, DatesAreWholeUnixSecondsTruncated) {
    Dated d;
    // 90900 ms is 90.9 s and must come out as 90; rounding to the nearest second would give 91.
    d.at = system_clock::time_point(duration_cast<system_clock::duration>(milliseconds(90900)));
    EXPECT_EQ(json.SerializeObject(d), R"({"at":90,"maybe":null})");
    auto back = json.DeserializeObject<Dated>(R"({"at":1700000000,"maybe":5})");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->at, system_clock::time_point(seconds(1700000000)));
    EXPECT_EQ(back->maybe, system_clock::time_point(seconds(5)));

    EXPECT_EQ(json.SerializeObject(platform::DateTime::FromUnixSeconds(90).AddSeconds(0.9)), "90")
        << "the platform's date type goes through the same converter";
    // 86400 seconds are exactly one day, hence January 2nd.
    EXPECT_EQ(json.DeserializeObject<platform::DateTime>("86400"), platform::DateTime(1970, 1, 2));
}

TEST_F(JsonConvertersTest, DatesAcceptOnlyIntegerTokens) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"at":"90"})", "Unexpected token parsing date. Expected Integer, got String. Path 'at'."},
        {R"({"at":1.5})", "Unexpected token parsing date. Expected Integer, got Float. Path 'at'."},
        {R"({"at":null})", "Unexpected token parsing date. Expected Integer, got Null. Path 'at'."},
        {R"({"at":-1})", "Unix epoc starts January 1st, 1970; -1 is out of range for a date. Path 'at'."},
        {R"({"at":99999999999999})", "is out of range for a date."},
    };
    // The expected texts are searched for inside the error, so a case may give just a part of it,
    // as the one for the huge number does.
    for (const auto& c : cases) {
        Dated d;
        kernel::JsonStatus status = json.PopulateObject(c.text, d);
        EXPECT_NE(status.error().find(c.error), std::string::npos) << c.text << " gave: " << status.error();
    }
    Dated d;
    // Starts with a value, because otherwise the null below would have nothing to clear and the
    // check would pass without any reading.
    d.maybe = system_clock::now();
    ASSERT_TRUE(json.PopulateObject(R"({"maybe":null})", d));
    EXPECT_FALSE(d.maybe) << "a nullable date reads null as none";
}

TEST_F(JsonConvertersTest, VectorsAreWrittenAsCoordinatesAndReadMemberWise) {
    Placed p;
    p.at = {1, 2.5f};
    p.pos = {0.1f, -2, 3};
    // The float 0.1f has to appear as 0.1. Widened to a double before formatting it would show as
    // 0.10000000149011612.
    EXPECT_EQ(json.SerializeObject(p), R"({"at":{"x":1.0,"y":2.5},"pos":{"x":0.1,"y":-2.0,"z":3.0},"values":[]})");
    // The upper case "X" still finds the member x. Starting from (1, 2.5), both coordinates of at
    // are replaced, while pos receives only its z.
    ASSERT_TRUE(json.PopulateObject(R"({"at":{"y":7,"X":3},"pos":{"z":9}})", p));
    EXPECT_EQ(p.at, (platform::Vector2{3, 7}));
    EXPECT_EQ(p.pos, (platform::Vector3{0.1f, -2, 9})) << "absent coordinates keep their value";
}

TEST_F(JsonConvertersTest, DynamicArraysHoldUntypedValues) {
    auto p = json.DeserializeObject<Placed>(
        R"({"values":[7,2.5,"text",true,null,"2012-03-19T07:22:00.25+01:00","2012-03-19",{"a":[1]},[1,2],18446744073709551615]})");
    ASSERT_TRUE(p);
    const auto& v = p->values;
    ASSERT_EQ(v.Count(), 10u);
    EXPECT_EQ(std::get<int64_t>(v[0]), 7);
    EXPECT_EQ(std::get<double>(v[1]), 2.5);
    EXPECT_EQ(std::get<std::string>(v[2]), "text");
    EXPECT_EQ(std::get<bool>(v[3]), true);
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(v[4]));
    // The text says 07:22:00.25 at one hour ahead of UTC, so the stored moment is 06:22:00.25 UTC.
    // Writing gives that UTC form back with a Z, not the original offset.
    EXPECT_EQ(std::get<kernel::DynamicDateTime>(v[5]),
              sys_days(year{2012} / 3 / 19) + hours(6) + minutes(22) + milliseconds(250));
    EXPECT_EQ(std::get<std::string>(v[6]), "2012-03-19") << "a date without a time stays a text";
    EXPECT_EQ(std::get<kernel::JsonTree>(v[7]).Dump(), R"({"a":[1]})");
    EXPECT_EQ(std::get<kernel::JsonTree>(v[8]).Dump(), "[1,2]");
    // The number is 2^64 - 1, too large for int64_t, so it is kept as a double. The nearest double
    // is 2^64, which is why the text written below ends in 616.0.
    EXPECT_EQ(std::get<double>(v[9]), 18446744073709551615.0);

    EXPECT_EQ(json.SerializeObject(p->values),
              R"([7,2.5,"text",true,null,"2012-03-19T06:22:00.25Z","2012-03-19",{"a":[1]},[1,2],18446744073709551616.0])");
    ASSERT_TRUE(json.PopulateObject(R"({"values":[1]})", *p));
    EXPECT_EQ(p->values.Count(), 1u) << "reading makes a new array";
    EXPECT_FALSE(json.PopulateObject(R"({"values":{"a":1}})", *p));
}

TEST_F(JsonConvertersTest, ReactivePropertiesKeepTheirIdentityAndNotifyTheirObservers) {
    Props p;
    p.level = std::make_shared<platform::IntReactiveProperty>(1);
    // A second pointer to the same property, to detect a replacement. Observers are attached to
    // the object itself, so a new one would silently lose them.
    auto level = p.level;
    std::vector<int> seen;
    auto subscription = p.level->Subscribe([&](const int& v) { seen.push_back(v); });
    ASSERT_TRUE(json.PopulateObject(R"({"gems":40,"level":3,"nick":"ana"})", p));
    EXPECT_EQ(p.level, level);
    EXPECT_EQ(p.level->Value(), 3);
    // Subscribing delivers the current value 1 at once, and populating then adds the 3.
    EXPECT_EQ(seen, (std::vector<int>{1, 3}));
    EXPECT_EQ(p.gems.Value(), 40);
    ASSERT_TRUE(p.nick) << "a property is made when there is none";
    EXPECT_EQ(p.nick->Value(), "ana");
    EXPECT_EQ(json.SerializeObject(p), R"({"gems":40,"level":3,"nick":"ana"})");
    // A value of the wrong kind must fail before the property is touched, so the 3 read earlier
    // stays.
    EXPECT_FALSE(json.PopulateObject(R"({"level":"x"})", p));
    EXPECT_EQ(p.level->Value(), 3);
}

TEST_F(JsonConvertersTest, CreationConvertersMakeAndFillAbstractMembers) {
    auto clan = json.DeserializeObject<Clan>(R"({"leader":{"name":"ana","rank":3},"members":[{"name":"bo"},{"rank":1}]})");
    ASSERT_TRUE(clan);
    // One call for the leader and one for each of the two members.
    EXPECT_EQ(members->created, 3);
    EXPECT_EQ(members->lastObject, R"({"rank":1})") << "Create is given the loaded object";
    ASSERT_TRUE(clan->leader);
    EXPECT_EQ(clan->leader->Describe(), "ana:3");
    EXPECT_TRUE(dynamic_cast<Member&>(*clan->leader).madeByFactory);
    ASSERT_EQ(clan->members.size(), 2u);
    // This element had no name in the JSON, so the text before the colon is empty.
    EXPECT_EQ(clan->members[1]->Describe(), ":1");
    EXPECT_EQ(json.SerializeObject(*clan),
              R"({"leader":{"name":"ana","rank":3},"members":[{"name":"bo","rank":0},{"name":"","rank":1}]})");

    // Holding the old leader also keeps it alive, so the new object cannot be placed at the same
    // address and make the comparison below meaningless.
    auto before = clan->leader;
    ASSERT_TRUE(json.PopulateObject(R"({"leader":{"name":"cy"}})", *clan));
    EXPECT_NE(clan->leader, before) << "a created member is always a fresh object";
    EXPECT_FALSE(json.PopulateObject(R"({"leader":[]})", *clan));
}

TEST_F(JsonConvertersTest, AnAbstractMemberWithoutACreationConverterIsAnError) {
    // Built without a creation converter, unlike the fixture's system, so nothing can supply an
    // object for the abstract leader.
    kernel::JsonSystem plain;
    kernel::JsonStatus status;
    EXPECT_FALSE(plain.DeserializeObject<Clan>(R"({"leader":{"name":"ana"}})", &status));
    EXPECT_NE(status.error().find("No creation converter accepts"), std::string::npos) << status.error();
}
