/*
 * Checks that, once the data components are registered, a scene can create the data installers,
 * warehouse installers and start-up task by their text names.
 */
#include <gtest/gtest.h>

#include "data/DataComponents.h"
#include "platform/scene/ComponentRegistry.h"

TEST(DataComponentsTest, ScenesFindTheInstallersAndTheStartUpTaskByName) {
    platform::ComponentRegistry registry;
    corebase::RegisterDataComponents(registry);
    for (const char* name :
         {"corebase.DIGameDataInstaller", "Game.DIGameDataInstaller", "Scripts.DIWarehousesInstaller",
          "Base.DIWarehousesInstaller", "DIFactoriesInstaller", "TaskInitWarehouses"})
        EXPECT_NE(registry.Create(name), nullptr) << name;
}
