#pragma once
// The static data self-test (scene "TestGameData"): the static data container
// is filled in place from a local JSON file under the data folder, whose
// member "gameData" is the container's JSON form, and its building ids are
// logged.
#include <memory>
#include <string>

#include "kernel/json/JsonModelRef.h"
#include "platform/scene/Component.h"

namespace kernel {
class IJsonSystem;
}

namespace devtools {

// Its member refers to the shared static data container, so populating a
// copy of it fills the container itself.
struct TestData {
    kernel::JsonModelRef gameData;
    template <typename V>
    void Visit(V& v) {
        v("gameData", gameData);
    }
};

class TestGameData : public platform::Component {
public:
    static constexpr const char* kFixture = "/Tests/GameData/game_data.json";
    void Start() override;

private:
    std::shared_ptr<kernel::IJsonSystem> jsonSystem;
    TestData data;
    std::string json;
};

}  // namespace devtools
