#pragma once
// The installer of the spins: GachaSpinSystem one for the container (the
// spin call is bound by the server's installer).
#include "kernel/di/Installer.h"

namespace modules {

class DIGachaInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace modules
