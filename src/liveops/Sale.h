#pragma once
// The sale object of the sales warehouse: one sale record of the player
// state, found by its id, with the pack it sells; the factory that makes one
// per request; and the warehouse, which resolves each sale's pack from the
// record's `in_app` (a pack id, or else a pack's store sku). A sale without
// `in_app` counts as resolved without a pack; one whose pack is missing stays
// unresolved.
#include <memory>

#include "data/DataWarehouse.h"
#include "data/Factory.h"
#include "data/IGameStaticModel.h"
#include "data/ISale.h"
#include "kernel/di/DiContainer.h"

namespace corebase {

class Sale : public ISale {
public:
    void AssociateWith(std::shared_ptr<SaleDynamicModel> record) override { data_ = std::move(record); }
    std::shared_ptr<SaleDynamicModel> Data() const override { return data_; }
    std::shared_ptr<const InAppStaticModel> InApp() const override { return inApp_; }
    void SetInApp(std::shared_ptr<const InAppStaticModel> pack) override { inApp_ = std::move(pack); }

private:
    std::shared_ptr<SaleDynamicModel> data_;
    std::shared_ptr<const InAppStaticModel> inApp_;
};

class SaleFactory : public IFactory<ISale> {
public:
    std::shared_ptr<ISale> Create() override { return std::make_shared<Sale>(); }
};

// The registry of the sale objects by their records' ids.
class SalesWarehouse : public DataWarehouse<ISale>, public kernel::IInjectable {
public:
    SalesWarehouse() : DataWarehouse<ISale>("SalesWarehouse") {}
    std::shared_ptr<IGameStaticModel> staticModel;
    void Inject(kernel::DiContainer& container) override { staticModel = container.TryResolve<IGameStaticModel>(); }

protected:
    bool DoResolveReferences(const std::shared_ptr<ISale>& sale) override;
};

}  // namespace corebase
