#pragma once
// Binds the assertion system as one shared instance, under IAssertionSystem
// and its own type. The container must already hold AssertionSystemSettings
// (bound by the DebugSettings installer, their one binding place) and the
// analytics entry point. Placed beside the start-up scene's other installers:
//
//   {"type": "DiAssertionSystemInstaller"}
#include "kernel/di/Installer.h"

namespace kernel {

class DiAssertionSystemInstaller : public Installer {
public:
    void InstallBindings(DiContainer& container) override;
};

}  // namespace kernel
