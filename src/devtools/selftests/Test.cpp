/*
 * Finds the container of the loaded scene and runs the steps of a test in a fixed order within the
 * component's start.
 */
#include "devtools/selftests/Test.h"

#include <stdexcept>

#include "kernel/di/Context.h"
#include "platform/core/Engine.h"

namespace devtools {

kernel::DiContainer& Test::SceneContainer() {
    auto contexts = platform::Engine::Current().FindObjectsOfType<kernel::SceneContext>();
    // A context whose container is still null is passed over, so the first one that has a
    // container wins.
    for (auto* context : contexts)
        if (context->container()) return *context->container();
    throw std::runtime_error("the test scene has no SceneContext with a container: add one with the suite's installers");
}

void Test::Setup() { SceneContainer().Inject(*this); }

void Test::Start() {
    Setup();
    SetupData();
    DoTest();
    CleanData();
}

}  // namespace devtools
