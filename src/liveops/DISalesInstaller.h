#pragma once
// Binds the sales service as one instance for its class and its interfaces,
// the sales warehouse, and the factory of sale objects.
#include "kernel/di/Installer.h"

namespace corebase {

class DISalesInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase
