#pragma once
// The self-tests of the JSON service's text form: one record written to an
// exact compact text, read back and filled from it (scene "TestJson"), and the
// merge a record's dictionary property makes when it is populated again
// (TestDeserializerJson).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kernel/collections/OrderedMap.h"
#include "platform/scene/Component.h"

namespace devtools {

struct TestJsonModelInternal {
    std::vector<int32_t> otherValue1;
    std::vector<std::string> otherValue2;
    template <typename V>
    void Visit(V& v) {
        v("otherValue1", otherValue1);
        v("otherValue2", otherValue2);
    }
};

struct TestJsonModel {
    int32_t value1 = 0;
    std::string value2;
    float value3 = 0;
    kernel::OrderedMap<int32_t, TestJsonModelInternal> internalDictionary;
    template <typename V>
    void Visit(V& v) {
        v("value1", value1);
        v("value2", value2);
        v("value3", value3);
        v("internalDictionary", internalDictionary);
    }
};

class TestSerializeJson : public platform::Component {
public:
    static const char* const SERIALIZED_JSON;
    static TestJsonModel CreateModel();
    void Start() override;
};

class TestDeserializeJson : public platform::Component {
public:
    // True when the record is the reference model, member by member.
    static bool IsSameJsonModel(const TestJsonModel& model);
    void Start() override;
};

class TestPopulateJson : public platform::Component {
public:
    void Start() override;
};

// One entry of ResultTest's dictionary; members the text leaves out stay null.
struct ComplexData {
    std::optional<std::string> value;
    std::optional<std::string> value2;
    template <typename V>
    void Visit(V& v) {
        v("value", value);
        v("value2", value2);
    }
};

// A dictionary property that merges what is populated into it: a known key's
// entry is filled in place from the incoming entry's non-null members (so
// whoever holds that entry sees the change), a new key is added, and no key
// is removed.
class ResultTest {
public:
    using Data = kernel::OrderedMap<std::string, std::shared_ptr<ComplexData>>;
    const Data& data() const { return _data; }
    void SetData(Data incoming);
    template <typename V>
    void Visit(V& v) {
        v.Property("data", [this] { return _data; }, [this](Data d) { SetData(std::move(d)); });
    }

private:
    Data _data;
};

class TestDeserializerJson : public platform::Component {
public:
    void Start() override;
};

}  // namespace devtools
