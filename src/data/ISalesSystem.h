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
};

}  // namespace corebase
