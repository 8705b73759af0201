/*
 * Pairs component classes with the text names that select them.
 */
#include "data/DataComponents.h"

#include "data/DataInstallers.h"
#include "data/TaskInitWarehouses.h"
#include "platform/scene/ComponentRegistry.h"

namespace corebase {

void RegisterDataComponents(platform::ComponentRegistry& registry) {
    // Two namespaces declare a class of this name, so the qualified string tells them apart.
    registry.Register<corebase::DIGameDataInstaller>("corebase.DIGameDataInstaller");
    registry.Register<Game::DIGameDataInstaller>("Game.DIGameDataInstaller");
    registry.Register<Scripts::DIWarehousesInstaller>("Scripts.DIWarehousesInstaller");
    registry.Register<Base::DIWarehousesInstaller>("Base.DIWarehousesInstaller");
    registry.Register<DIFactoriesInstaller>("DIFactoriesInstaller");
    // The key omits the game namespace; it must match scene files, not the C++ name.
    registry.Register<game::TaskInitWarehouses>("TaskInitWarehouses");
}

}  // namespace corebase
