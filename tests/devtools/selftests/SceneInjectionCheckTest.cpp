// The check of injection across scenes, over its two shipped scenes.
#include "devtools/selftests/SceneInjectionCheck.h"

#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "kernel/di/CompositionRoot.h"

namespace devtools {
namespace {

class SceneInjectionCheck : public testsupport::EngineFixture {
protected:
    // The root member is built before this body runs. That order is fine because registration only
    // has to come before a scene is loaded.
    SceneInjectionCheck() { orchard::RegisterAllComponents(engine.registry()); }
    kernel::CompositionRoot root{engine};
};

TEST_F(SceneInjectionCheck, AServiceBoundInTheFirstSceneReachesTheSecond) {
    ASSERT_NE(engine.LoadScene("TestSceneInjection", platform::LoadSceneMode::Single), nullptr);
    // Additive keeps the first scene loaded, and with it the binding the second one needs.
    ASSERT_NE(engine.LoadScene("TestSceneInjectionSecond", platform::LoadSceneMode::Additive), nullptr);
    auto* retriever = engine.Find("Retriever")->GetComponent<RetrieveServiceSecondScene>();
    EXPECT_NE(retriever->service, nullptr);
    // The success message is itself written at error level, so exactly this one line is expected
    // here, not an empty list.
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{"Servicio encontrado"});
}

TEST_F(SceneInjectionCheck, WithoutTheFirstSceneItSaysTheServiceIsMissing) {
    ASSERT_NE(engine.LoadScene("TestSceneInjectionSecond", platform::LoadSceneMode::Single), nullptr);
    EXPECT_EQ(log.Lines(platform::LogLevel::Error), std::vector<std::string>{"No está el servicio"});
}

}  // namespace
}  // namespace devtools
