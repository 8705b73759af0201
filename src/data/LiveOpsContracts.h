#pragma once
// What the data layer calls of the live-operation services: the sales
// service's rebuild of its warehouse, the incremental-sale entities, and the
// clan and combat-log entities the warehouses hold.
#include <memory>

#include "data/SaleRecords.h"

namespace corebase {

class ISalesSystem {
public:
    virtual ~ISalesSystem() = default;
    // Empties the sales warehouse and fills it again from the player state.
    virtual void RefreshWarehouses() = 0;
};

class IIncrementalSale {
public:
    virtual ~IIncrementalSale() = default;
    virtual void AssociateWith(std::shared_ptr<IncrementalSaleDynamicModel> record) = 0;
};

class IClan {
public:
    virtual ~IClan() = default;
};

class ICombatLogEntry {
public:
    virtual ~ICombatLogEntry() = default;
};

}  // namespace corebase
