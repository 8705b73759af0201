#pragma once
// A sale object of the sales warehouse, bound to its record of the player
// state; the sale screens and the purchase flow find it by the record's id.
#include <memory>

#include "data/SaleRecords.h"

namespace corebase {

class ISale {
public:
    virtual ~ISale() = default;
    virtual void AssociateWith(std::shared_ptr<SaleDynamicModel> record) = 0;
    // The record bound last; null before.
    virtual std::shared_ptr<SaleDynamicModel> Data() const = 0;
};

}  // namespace corebase
