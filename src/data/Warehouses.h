/*
 * Declares the concrete warehouse classes and keeps their shared template code in a single place.
 * Each class only hands its own name to the DataWarehouse base, which does the storing. The extern
 * declarations pair with the explicit instantiations in Warehouses.cpp, so the two lists have to
 * change together. InventoryWarehouse alone carries extra state, the item warehouse.
 */
#pragma once
// The warehouses whose entities resolve at once: items, inventories (which
// keep the item warehouse their slots are found in), arenas, clans,
// combat-log entries, buildings, chests, progress and statistics.
#include <memory>

#include "data/Arena.h"
#include "data/Building.h"
#include "data/ChestModel.h"
#include "data/DataWarehouse.h"
#include "data/Inventory.h"
#include "data/Item.h"
#include "data/LiveOpsContracts.h"
#include "data/Progress.h"
#include "data/Statistic.h"

namespace kernel {
class DiContainer;
}

namespace corebase {

// Made once, in this layer's sources.
extern template class DataWarehouse<Item>;
// A kind listed here without its partner in Warehouses.cpp fails at link time once a member that
// is not inlined is used.
extern template class DataWarehouse<Inventory>;
extern template class DataWarehouse<Arena>;
extern template class DataWarehouse<IClan>;
extern template class DataWarehouse<ICombatLogEntry>;
extern template class DataWarehouse<Building>;
extern template class DataWarehouse<ChestModel>;
extern template class DataWarehouse<Progress>;
extern template class DataWarehouse<Statistic>;

class ItemWarehouse : public DataWarehouse<Item> {
public:
    ItemWarehouse() : DataWarehouse("ItemWarehouse") {}
};

class InventoryWarehouse : public DataWarehouse<Inventory> {
public:
    // Called with no argument, this leaves itemsWarehouse null, so code that reads the field has
    // to allow for that.
    explicit InventoryWarehouse(std::shared_ptr<IWarehouse<Item>> items = nullptr)
        : DataWarehouse("InventoryWarehouse"), itemsWarehouse(std::move(items)) {}
    // Resolves IWarehouse<Item> and delegates to the constructor above. The body sits in
    // Warehouses.cpp because DiContainer is only forward-declared here.
    explicit InventoryWarehouse(kernel::DiContainer& container);

    // Shared ownership keeps the item warehouse alive for as long as this one exists.
    std::shared_ptr<IWarehouse<Item>> itemsWarehouse;
};

class ArenasWarehouse : public DataWarehouse<Arena> {
public:
    ArenasWarehouse() : DataWarehouse("ArenasWarehouse") {}
};

class ClanWarehouse : public DataWarehouse<IClan> {
public:
    ClanWarehouse() : DataWarehouse("ClanWarehouse") {}
};

class CombatLogEntryWarehouse : public DataWarehouse<ICombatLogEntry> {
public:
    CombatLogEntryWarehouse() : DataWarehouse("CombatLogEntryWarehouse") {}
};

class BuildingWarehouse : public DataWarehouse<Building> {
public:
    BuildingWarehouse() : DataWarehouse("BuildingWarehouse") {}
};

class ChestWarehouse : public DataWarehouse<ChestModel> {
public:
    ChestWarehouse() : DataWarehouse("ChestWarehouse") {}
};

class ProgressWarehouse : public DataWarehouse<Progress> {
public:
    ProgressWarehouse() : DataWarehouse("ProgressWarehouse") {}
};

class StatisticsWarehouse : public DataWarehouse<Statistic> {
public:
    StatisticsWarehouse() : DataWarehouse("StatisticsWarehouse") {}
};

}  // namespace corebase
