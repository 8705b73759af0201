/*
 * Reads a JSON fixture from the persistent data folder and populates the static data through a
 * model reference, then lists the building ids found there.
 */
#include "devtools/selftests/TestGameData.h"

#include <stdexcept>

#include "data/IGameStaticModel.h"
#include "devtools/selftests/IntegrationTest.h"
#include "devtools/selftests/Test.h"
#include "kernel/json/IJsonSystem.h"
#include "platform/assets/Content.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace devtools {

void TestGameData::Start() {
    kernel::DiContainer& container = Test::SceneContainer();
    jsonSystem = container.Resolve<kernel::IJsonSystem>();
    // The reference must be set before the JSON is read, since it leads the member "gameData" to
    // the shared container.
    data.gameData = *container.Resolve<kernel::JsonModelRef>("gameData");
    // Although resolved before the fill, this model shows the new ids, because populating changes
    // the container in place.
    auto gameData = container.Resolve<corebase::IGameStaticModel>();
    const std::string path = platform::Application::Current().persistentDataPath + kFixture;
    auto text = platform::Content::ReadFile(path);
    if (!text) throw std::runtime_error("no fixture file " + path);
    json = *text;
    platform::Log::Info("#Test# Deserializing Json: " + json);
    TestData copy = data;
    if (kernel::JsonStatus status = jsonSystem->PopulateObject(json, copy); !status)
        IntegrationTest::Fail("Failed to deserialize json. Error: " + status.error());
    for (const auto& id : gameData->Buildings()) platform::Log::Info("#Test# " + id);
    IntegrationTest::Pass();
}

}  // namespace devtools
