// The retired template package's components: an old scene that still names
// them loads, and each object that carries one says so once, when it starts.
#include "kernel/RetiredTemplateComponents.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "kernel/KernelComponents.h"
#include "platform/scene/ComponentRegistry.h"

namespace {

class RetiredTemplateComponentsTest : public testsupport::EngineFixture {};

TEST_F(RetiredTemplateComponentsTest, AnObjectThatStillCarriesOneWarnsOnceWhenItStarts) {
    // The registry has to know the component types before the scene text is loaded, since the
    // scene refers to them by name.
    kernel::RegisterKernelComponents(engine.registry());
    engine.LoadSceneFromText("Old", R"({"objects": [
      {"name": "Tree", "components": [{"type": "RetiredTemplateInstance"}]},
      {"name": "Fence", "components": [{"type": "RetiredTemplateLink"}]},
      {"name": "Rock", "components": [{"type": "RetiredTemplateComponent"}]},
      {"name": "Clean"}]})",
                             platform::LoadSceneMode::Single);
    // Tree's scene entry says RetiredTemplateInstance, yet it must be found through
    // RetiredTemplateComponent.
    ASSERT_NE(engine.Find("Tree")->GetComponent<kernel::RetiredTemplateComponent>(), nullptr);
    // Three steps tell a warning given once at start from one repeated on each frame, which would
    // be counted three times.
    Step(3);
    for (const char* name : {"Tree", "Fence", "Rock"})
        EXPECT_EQ(log.Count(platform::LogLevel::Warning, kernel::RetiredTemplateComponent::WarningFor(name)), 1u) << name;
    EXPECT_EQ(log.Count(platform::LogLevel::Warning, "paquete de plantillas retirado"), 3u) << "nothing for Clean";
    // The loop above builds its expected text with WarningFor itself, so only this literal fixes
    // the full wording.
    EXPECT_EQ(kernel::RetiredTemplateComponent::WarningFor("Tree"),
              "#Kernel# El objeto 'Tree' todavía tiene un componente del paquete de plantillas retirado; hay que quitarlo.");
}

}  // namespace
