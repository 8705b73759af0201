/*
 * Checks JSON writing and reading on one fixed model, then checks that reading into an existing
 * object merges with what it holds. CreateModel, SERIALIZED_JSON and IsSameJsonModel describe the
 * same data, so a change to one must be made in the others. The tests of that model use the
 * scene's service, while the merge test builds its own serializer and reads into one result three
 * times, each step relying on what the last one left.
 */
#include "devtools/selftests/JsonSelfTests.h"


#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/Test.h"
#include "kernel/json/IJsonSystem.h"
#include "kernel/json/JsonSystem.h"

namespace devtools {

// Compared as exact text, so the order of members, the absence of spaces and the form of the
// numbers all count. The integer keys of the dictionary appear as strings, as JSON requires.
const char* const TestSerializeJson::SERIALIZED_JSON =
    R"({"value1":1,"value2":"hola que tal","value3":3.5,"internalDictionary":{)"
    R"("0":{"otherValue1":[0],"otherValue2":["adios0"]},)"
    R"("1":{"otherValue1":[0,1],"otherValue2":["adios0","adios1"]},)"
    R"("2":{"otherValue1":[0,1,2],"otherValue2":["adios0","adios1","adios2"]}}})";

namespace {

// "adios" followed by i (appended: the optimiser misreads a short literal joined to a number's text).
std::string Adios(int32_t i) {
    std::string text = "adios";
    text += std::to_string(i);
    return text;
}

}  // namespace

TestJsonModel TestSerializeJson::CreateModel() {
    TestJsonModel model;
    model.value1 = 1;
    model.value2 = "hola que tal";
    model.value3 = 3.5f;
    for (int32_t k = 0; k < 3; ++k) {
        TestJsonModelInternal entry;
        // The bound is inclusive, so key k gets k + 1 items: key 0 holds 0 and adios0, key 2 holds
        // 0, 1, 2 and adios0 to adios2.
        for (int32_t i = 0; i <= k; ++i) {
            entry.otherValue1.push_back(i);
            entry.otherValue2.push_back(Adios(i));
        }
        model.internalDictionary.emplace(k, std::move(entry));
    }
    return model;
}

void TestSerializeJson::Start() {
    auto json = Test::SceneContainer().Resolve<kernel::IJsonSystem>();
    if (json->SerializeObject(CreateModel()) == SERIALIZED_JSON)
        IntegrationTest::Pass();
    else
        IntegrationTest::Fail();
}

bool TestDeserializeJson::IsSameJsonModel(const TestJsonModel& model) {
    // 3.5 has an exact binary form, so comparing the floats directly is reliable here.
    if (model.value1 != 1 || model.value2 != "hola que tal" || model.value3 != 3.5f) return false;
    // With exactly three entries and the keys 0, 1 and 2 each found below, there is no room for
    // another key.
    if (model.internalDictionary.size() != 3) return false;
    for (int32_t k = 0; k < 3; ++k) {
        auto it = model.internalDictionary.find(k);
        if (it == model.internalDictionary.end()) return false;
        const TestJsonModelInternal& entry = it->second;
        const size_t length = static_cast<size_t>(k) + 1;
        // Both lengths are checked before the loop indexes the vectors: for k = 2 each must be 3,
        // and the indices 0 to 2 are read.
        if (entry.otherValue1.size() != length || entry.otherValue2.size() != length) return false;
        for (int32_t i = 0; i <= k; ++i)
            if (entry.otherValue1[i] != i || entry.otherValue2[i] != Adios(i)) return false;
    }
    return true;
}

void TestDeserializeJson::Start() {
    auto json = Test::SceneContainer().Resolve<kernel::IJsonSystem>();
    auto model = json->DeserializeObject<TestJsonModel>(TestSerializeJson::SERIALIZED_JSON);
    // A null model is ruled out first, so a read that gives nothing is reported as a failure.
    if (model && IsSameJsonModel(*model))
        IntegrationTest::Pass();
    else
        IntegrationTest::Fail();
}

void TestPopulateJson::Start() {
    auto json = Test::SceneContainer().Resolve<kernel::IJsonSystem>();
    // The text comes from the serializer itself, so this is a round trip that does not depend on
    // the exact layout of SERIALIZED_JSON.
    const std::string text = json->SerializeObject(TestSerializeJson::CreateModel());
    TestJsonModel model;
    json->PopulateObject(text, model);
    if (TestDeserializeJson::IsSameJsonModel(model))
        IntegrationTest::Pass();
    else
        IntegrationTest::Fail();
}

// Merges the incoming entries into the held ones. A key that is new or held as null takes the
// incoming pointer; otherwise the held object stays and is filled in place, so pointers to it
// taken elsewhere see the new values. Keys that are not in the incoming data are left alone.
void ResultTest::SetData(Data incoming) {
    kernel::JsonSystem json;
    for (auto& [key, entry] : incoming) {
        auto held = _data.find(key);
        if (held == _data.end() || !held->second) {
            _data[key] = entry;
            continue;
        }
        // A null incoming entry does not erase the held one.
        if (!entry) continue;
        std::string text;
        // The incoming entry is written to text and read onto the held object. The merge relies on
        // unset members not overwriting held ones: value 'a' and value2 'b' met by value2 'c'
        // alone must end as 'a' and 'c'. When Serialize gives false, the held entry stays as it
        // was.
        if (json.Serialize(kernel::JsonType::Of<ComplexData>(), entry.get(), text, true)) json.PopulateObject(text, *held->second);
    }
}

namespace {

// The value of a member of an entry, or a text no check expects when there is none.
std::string Member(const ResultTest& result, const std::string& key, std::optional<std::string> ComplexData::*member) {
    auto it = result.data().find(key);
    // The order matters: the end iterator, the null entry and the unset member are each ruled out
    // before the next one is read.
    if (it == result.data().end() || !it->second || !((*it->second).*member)) return "<none>";
    return *((*it->second).*member);
}

}  // namespace

void TestDeserializerJson::Start() {
    // The serializer itself, with its default settings, not the scene's service.
    kernel::JsonSystem json;
    ResultTest result;
    // The single quotes are outside standard JSON, so this text also needs a parser that accepts
    // them.
    json.PopulateObject("{ 'data' : { 'uno' : { 'value' : 'valor 1', 'value2' : 'valor 2' } } }", result);
    IntegrationTest::Assert(result.data().contains("uno"), "t1: uno no se ha creado");
    IntegrationTest::Assert(Member(result, "uno", &ComplexData::value) == "valor 1", "t1: valor 1 incorrecto de uno");
    IntegrationTest::Assert(Member(result, "uno", &ComplexData::value2) == "valor 2", "t1: valor2 incorrecto de uno");

    auto found = result.data().find("uno");
    // Shares the entry made by the first read. The last check reads value2 through it, which shows
    // that the second read filled this same object and did not put a new one in its place.
    std::shared_ptr<ComplexData> c = found != result.data().end() ? found->second : nullptr;

    // Leaves out value, so 'valor 1' must survive while value2 changes.
    json.PopulateObject("{ 'data' : { 'uno' : {  'value2' : 'valor nuevo' } } }", result);
    IntegrationTest::Assert(result.data().contains("uno"), "t2: uno ya no existe");
    IntegrationTest::Assert(Member(result, "uno", &ComplexData::value) == "valor 1",
                            "t2: value de uno ya no tiene el valor correcto");
    IntegrationTest::Assert(Member(result, "uno", &ComplexData::value2) == "valor nuevo",
                            "t2: value2 no tiene el valor nuevo");

    // Brings only a new key: dos must be added and uno must keep both its values.
    json.PopulateObject("{ 'data' : { 'dos' : { 'value2' : 'valor nuevo' } } }", result);
    IntegrationTest::Assert(result.data().contains("uno"), "t3: uno ya no existe");
    IntegrationTest::Assert(Member(result, "uno", &ComplexData::value) == "valor 1",
                            "t3: value de uno ya no tiene el valor correcto");
    IntegrationTest::Assert(Member(result, "uno", &ComplexData::value2) == "valor nuevo",
                            "t3: value2 de uno no conserva el valor");
    IntegrationTest::Assert(Member(result, "dos", &ComplexData::value2) == "valor nuevo", "t3: no se ha creado dos");
    IntegrationTest::Assert(c && c->value2 == "valor nuevo", "La referencia c a ComplexData no tiene el valor nuevo");
    // Reached after failed asserts too, since Assert returns to the test; TestResult::Pass changes
    // only an empty outcome, so a recorded failure stands.
    IntegrationTest::Pass();
}

}  // namespace devtools
