#pragma once
// The incremental-sale objects of the player state: one per record, made by
// the factory at every request and kept by id in their warehouse, where every
// one counts as resolved (they refer to nothing else). The game only shows
// what the server sent; nothing here buys them.
#include <memory>
#include <string>

#include "data/DataWarehouse.h"
#include "data/Factory.h"
#include "data/LiveOpsContracts.h"

namespace corebase {

class IncrementalSale : public IIncrementalSale {
public:
    std::shared_ptr<IncrementalSaleDynamicModel> Data() const override { return data_; }
    std::string Prize() const override { return data_ ? data_->prize : std::string(); }
    std::string Type() const override { return data_ ? data_->type : std::string(); }
    int Amount() const override { return data_ ? data_->amount : 0; }
    int Limit() const override { return data_ ? data_->limit : 0; }
    std::string Resource() const override { return data_ ? data_->resource : std::string(); }
    int BasePrice() const override { return data_ ? data_->base_price : 0; }
    int Multiplier() const override { return data_ ? data_->by_purchase_multiplier : 0; }
    int TimesPurchased() const override { return data_ ? data_->times_purchased : 0; }
    int EndTime() const override { return data_ ? data_->end_time : 0; }
    void AssociateWith(std::shared_ptr<IncrementalSaleDynamicModel> record) override { data_ = std::move(record); }

private:
    std::shared_ptr<IncrementalSaleDynamicModel> data_;
};

class IncrementalSaleFactory : public IFactory<IIncrementalSale> {
public:
    std::shared_ptr<IIncrementalSale> Create() override { return std::make_shared<IncrementalSale>(); }
};

class IncrementalSalesWarehouse : public DataWarehouse<IIncrementalSale> {
public:
    IncrementalSalesWarehouse() : DataWarehouse<IIncrementalSale>("IncrementalSalesWarehouse") {}
};

}  // namespace corebase
