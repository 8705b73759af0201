// What the JSON self-tests accept and refuse.
#include "devtools/selftests/JsonSelfTests.h"

#include <gtest/gtest.h>

#include "kernel/json/JsonSystem.h"

namespace devtools {
namespace {

// Each case makes one change to a fresh reference model, so a wrong answer points at the single
// difference the comparison missed.
TEST(JsonSelfTests, TheComparisonTakesOnlyTheReferenceModel) {
    struct Case {
        const char* what;
        std::function<void(TestJsonModel&)> change;
        bool same;
    };
    const std::vector<Case> cases = {
        {"the reference", [](TestJsonModel&) {}, true},
        {"a fourth entry under key 3", [](TestJsonModel& m) { m.internalDictionary.emplace(3, TestJsonModelInternal{}); }, false},
        {"arrays of length 3 under key 1",
         [](TestJsonModel& m) {
             // Both arrays grow together, so they still match each other in length; the comparison
             // has to notice that they differ from the reference.
             m.internalDictionary[1].otherValue1.push_back(2);
             m.internalDictionary[1].otherValue2.push_back("adios2");
         },
         false},
        {"another text", [](TestJsonModel& m) { m.value2 = "hola"; }, false},
        {"3.25", [](TestJsonModel& m) { m.value3 = 3.25f; }, false},
        {"another element", [](TestJsonModel& m) { m.internalDictionary[2].otherValue2[1] = "adios9"; }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestJsonModel model = TestSerializeJson::CreateModel();
        c.change(model);
        EXPECT_EQ(TestDeserializeJson::IsSameJsonModel(model), c.same);
    }
}

TEST(JsonSelfTests, TheReferenceTextIsWhatTheServiceWrites) {
    kernel::JsonSystem json;
    // The comparison is of whole texts, so member order, spacing and number format all count.
    EXPECT_EQ(json.SerializeObject(TestSerializeJson::CreateModel()), TestSerializeJson::SERIALIZED_JSON);
}

TEST(JsonSelfTests, ADictionaryPropertyMergesIntoTheEntriesItHolds) {
    kernel::JsonSystem json;
    ResultTest result;
    ASSERT_TRUE(json.PopulateObject(R"({"data": {"uno": {"value": "a", "value2": "b"}}})", result));
    auto held = result.data().find("uno")->second;
    // The text for "uno" has only value2: value keeps "a" while value2 goes from "b" to "c". "dos"
    // is new, and the value2 it lacks stays nullopt rather than becoming an empty string.
    ASSERT_TRUE(json.PopulateObject(R"({"data": {"uno": {"value2": "c"}, "dos": {"value": "d"}}})", result));
    EXPECT_EQ(result.data().find("uno")->second, held);  // the same object, filled in place
    EXPECT_EQ(held->value, "a");
    EXPECT_EQ(held->value2, "c");
    ASSERT_TRUE(result.data().contains("dos"));
    EXPECT_EQ(result.data().find("dos")->second->value, "d");
    EXPECT_EQ(result.data().find("dos")->second->value2, std::nullopt);
}

}  // namespace
}  // namespace devtools
