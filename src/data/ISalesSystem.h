#pragma once
// What the data and game layers ask of the sales service.
namespace corebase {

class ISalesSystem {
public:
    virtual ~ISalesSystem() = default;
    // Rebuilds the sales warehouse from the sale records of the player state:
    // one sale object per record present, registered under its id, then every
    // reference of the warehouse resolved.
    virtual void RefreshWarehouses() = 0;
    // At start-up: no error kept.
    virtual void Initialize() {}
    // At start-up, after the login: the sales an earlier run was paid for
    // but did not see granted are claimed again.
    virtual void ClaimPendingPurchases() {}
};

}  // namespace corebase
