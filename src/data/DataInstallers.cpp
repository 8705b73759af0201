/*
 * Fills the dependency container with the game data models and the warehouses. Two small templates
 * carry the binding patterns: one forwards a contract to a concrete warehouse class, the other
 * maps it straight to the generic one. The installers differ only in the types they pass to these
 * helpers or to BindGameDataContainers.
 */
#include "data/DataInstallers.h"

#include "data/CharacterWarehouse.h"
#include "data/GameDataBindings.h"
#include "data/GameDataContainers.h"
#include "data/PlayerWarehouse.h"
#include "data/TaskInitWarehouses.h"
#include "data/Warehouses.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonModelRef.h"

namespace {

using namespace corebase;

template <typename Entity, typename Warehouse>
void BindWarehouse(kernel::DiContainer& c) {
    // Forwards to the concrete binding below, so code asking for the contract and code asking for
    // the class share one instance.
    c.Bind<IWarehouse<Entity>>().template FromResolve<Warehouse>();
    c.Bind<Warehouse>().AsSingle().NonLazy();
}

template <typename Entity>
void BindGenericWarehouse(kernel::DiContainer& c) {
    // Binds the contract alone and without NonLazy, so this does not request creation at start.
    c.Bind<IWarehouse<Entity>>().template To<DataWarehouse<Entity>>().AsSingle();
}

}  // namespace

namespace corebase {

void DIGameDataInstaller::InstallBindings(kernel::DiContainer& container) {
    BindGameDataContainers<GameStaticModel<>, GameDynamicModel<>>(container);
}

}  // namespace corebase

namespace Game {

void DIGameDataInstaller::InstallBindings(kernel::DiContainer& container) {
    // Unqualified names find Game's own model types first, not the corebase templates used above.
    corebase::BindGameDataContainers<GameStaticModel, GameDynamicModel>(container);
}

}  // namespace Game

namespace Scripts {

void DIWarehousesInstaller::InstallBindings(kernel::DiContainer& container) {
    BindWarehouse<Building, BuildingWarehouse>(container);
    BindWarehouse<Character, CharacterWarehouse>(container);
    BindWarehouse<Inventory, InventoryWarehouse>(container);
    BindWarehouse<Item, ItemWarehouse>(container);
    BindWarehouse<Player, PlayerWarehouse>(container);
    BindWarehouse<Progress, ProgressWarehouse>(container);
    BindWarehouse<Arena, ArenasWarehouse>(container);
    BindWarehouse<ChestModel, ChestWarehouse>(container);
}

}  // namespace Scripts

namespace Base {

void DIWarehousesInstaller::InstallBindings(kernel::DiContainer& container) {
    // The generic DoResolveReferences just returns true, so characters here count as resolved
    // without EvolutionTarget being set.
    BindGenericWarehouse<Character>(container);
    BindGenericWarehouse<Building>(container);
    BindGenericWarehouse<Inventory>(container);
    BindGenericWarehouse<Item>(container);
    BindGenericWarehouse<Player>(container);
    BindGenericWarehouse<Progress>(container);
}

}  // namespace Base
