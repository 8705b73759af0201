/*
 * Checks the ordered parameter list a call sends: how each kind of value is written as JSON, read
 * back, and turned into plain text for reports. Insertion order is part of the result, so whole
 * strings are compared.
 */
#include "server/calls/CallParameters.h"

#include <gtest/gtest.h>

#include "kernel/json/JsonSystem.h"

using namespace server;

TEST(CallParametersTest, WritesEveryKindOfValueInInsertionOrder) {
    CallParameters p;
    p.Set("text", std::string("a \"b\""));
    // A literal must be stored as text; C++ would more readily convert its pointer to bool than to
    // std::string.
    p.Set("literal", "plain");
    p.Set("int", -5);
    p.Set("number", 1.2f);
    // A whole float keeps its ".0", so it is still read back as a float and not as an integer.
    p.Set("whole", 1.0f);
    p.Set("flag", false);
    p.Set("map", std::map<std::string, std::string>{{"k", "v"}});
    p.Set("array", std::vector<std::string>{"x", "y"});
    p.Set("Time", std::string("1700000000"));
    const char* expected =
        R"({"text":"a \"b\"","literal":"plain","int":-5,"number":1.2,"whole":1.0,"flag":false,)"
        R"("map":{"k":"v"},"array":["x","y"],"Time":"1700000000"})";
    EXPECT_EQ(p.ToJson(), expected);
    kernel::JsonSystem json;
    EXPECT_EQ(json.SerializeObject(p), expected);
}

TEST(CallParametersTest, ReadsBackWhatItWrites) {
    kernel::JsonSystem json;
    auto read = json.DeserializeObject<CallParameters>(R"({"a":"t","b":3,"c":0.5,"d":true,"e":{"k":"v"},"f":["x"]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToJson(), R"({"a":"t","b":3,"c":0.5,"d":true,"e":{"k":"v"},"f":["x"]})");
    kernel::JsonStatus status;
    // Null is not one of the kinds, and an array may hold only texts, so both documents are
    // refused as a whole.
    EXPECT_FALSE(json.DeserializeObject<CallParameters>(R"({"a":null})", &status));
    EXPECT_FALSE(json.DeserializeObject<CallParameters>(R"({"a":[1]})", &status));
}

TEST(CallParametersTest, TheTextFormShowsEveryValueAsText) {
    CallParameters p;
    p.Set("n", 3);
    p.Set("f", 0.25f);
    p.Set("b", true);
    p.Set("m", std::map<std::string, std::string>{{"k", "v"}});
    // Booleans are written with a capital letter here, unlike in JSON, and a map becomes its own
    // JSON inside a string.
    EXPECT_EQ(p.TextForm().ToJson(), R"({"n":"3","f":"0.25","b":"True","m":"{\"k\":\"v\"}"})");
}
