/*
 * Registers the item, inventory and server call types with the container, split so that the local
 * part can be installed without the calls.
 */
#include "modules/items/ItemInstallers.h"

#include "kernel/di/DiContainer.h"
#include "modules/inventories/Inventory.h"
#include "modules/items/ItemSystem.h"
#include "server/calls/ItemCalls.h"

namespace modules {

void DIItemInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<corebase::ItemDynamicModel>().AsTransient();
    // Bound under the base type as well, because ItemSystem::CreateNewItem asks for a
    // corebase::Item and casts the result with Item::Of.
    container.Bind<Item, corebase::Item>().To<Item>().AsTransient();
    container.Bind<Inventory, corebase::Inventory>().To<Inventory>().AsTransient();
    container.Bind<ItemSystem>().AsSingle();
}

void DIItemServiceInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<server::CallImproveItem>().AsTransient();
    container.Bind<server::CallCraftItem>().AsTransient();
}

void DIInventoryServiceInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<server::CallSwap>().AsTransient();
    container.Bind<server::CallMove>().AsTransient();
    container.Bind<server::inventoryService::CallRemove>().AsTransient();
}

}  // namespace modules
