#pragma once
// A sale object of the sales warehouse, bound to its record of the player
// state; the sale screens and the purchase flow find it by the record's id.
// Its pack is resolved by the warehouse from the record's `in_app`.
#include <memory>
#include <string>

#include "data/InAppStaticModel.h"
#include "data/SaleRecords.h"

namespace corebase {

class ISale {
public:
    virtual ~ISale() = default;
    virtual void AssociateWith(std::shared_ptr<SaleDynamicModel> record) = 0;
    // The record bound last; null before.
    virtual std::shared_ptr<SaleDynamicModel> Data() const = 0;

    std::string Id() const { return Data() ? Data()->id : std::string(); }
    std::string InAppId() const { return Data() ? Data()->in_app : std::string(); }
    int StartTime() const { return Data() ? Data()->start_time : 0; }
    int EndTime() const { return Data() ? Data()->end_time : 0; }
    // The resolved pack; null until resolved (or when the sale sells none).
    virtual std::shared_ptr<const InAppStaticModel> InApp() const { return nullptr; }
    virtual void SetInApp(std::shared_ptr<const InAppStaticModel>) {}
    // The pack's shown price while the store's is not loaded; 0 without a pack.
    float Price() const { return InApp() ? static_cast<float>(InApp()->pseudoprice) : 0.0f; }
    bool IsWarehouseFilled(const std::string& resource) const {
        return InApp() && InApp()->IsWarehouseFilled(resource);
    }
};

}  // namespace corebase
