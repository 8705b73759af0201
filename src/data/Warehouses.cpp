#include "data/Warehouses.h"

#include "kernel/di/DiContainer.h"

namespace corebase {

InventoryWarehouse::InventoryWarehouse(kernel::DiContainer& container)
    : InventoryWarehouse(container.Resolve<IWarehouse<Item>>()) {}

// The generic warehouse of every kind this layer holds, made once here.
template class DataWarehouse<Item>;
template class DataWarehouse<Inventory>;
template class DataWarehouse<Arena>;
template class DataWarehouse<IClan>;
template class DataWarehouse<ICombatLogEntry>;
template class DataWarehouse<Building>;
template class DataWarehouse<ChestModel>;
template class DataWarehouse<Progress>;
template class DataWarehouse<Statistic>;

}  // namespace corebase
