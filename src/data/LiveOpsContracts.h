#pragma once
// What the data layer holds of the live-operation services: the
// incremental-sale entities, and the clan and combat-log entities of their
// warehouses.
#include <memory>

#include "data/SaleRecords.h"

namespace corebase {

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
