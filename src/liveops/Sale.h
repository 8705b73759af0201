#pragma once
// The sale object of the sales warehouse: one sale record of the player
// state, found by its id; and the factory that makes one per request.
#include <memory>

#include "data/DataWarehouse.h"
#include "data/Factory.h"
#include "data/ISale.h"

namespace corebase {

class Sale : public ISale {
public:
    void AssociateWith(std::shared_ptr<SaleDynamicModel> record) override { data_ = std::move(record); }
    std::shared_ptr<SaleDynamicModel> Data() const override { return data_; }

private:
    std::shared_ptr<SaleDynamicModel> data_;
};

class SaleFactory : public IFactory<ISale> {
public:
    std::shared_ptr<ISale> Create() override { return std::make_shared<Sale>(); }
};

// The registry of the sale objects by their records' ids.
class SalesWarehouse : public DataWarehouse<ISale> {
public:
    SalesWarehouse() : DataWarehouse<ISale>("SalesWarehouse") {}
};

}  // namespace corebase
