#pragma once
// The sales service. For now it only answers the contract the data and game
// layers call, with no sales warehouse behind it: RefreshWarehouses has
// nothing to rebuild.
#include "data/ISalesSystem.h"
#include "kernel/di/Lifecycle.h"

namespace corebase {

class SalesSystem : public ISalesSystem, public kernel::IInitializable {
public:
    void Initialize() override {}
    void RefreshWarehouses() override {}
};

}  // namespace corebase
