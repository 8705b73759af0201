#pragma once
// The installers of the items and inventories:
//   DIItemInstaller              ItemDynamicModel, Item and Inventory (the data
//                                layer's contracts too) new at every request;
//                                ItemSystem one for the container.
//   DIItemServiceInstaller       CallImproveItem and CallCraftItem, new at every request.
//   DIInventoryServiceInstaller  CallSwap, CallMove and inventoryService::CallRemove,
//                                new at every request.
#include "kernel/di/Installer.h"

namespace modules {

class DIItemInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

class DIItemServiceInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

class DIInventoryServiceInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace modules
