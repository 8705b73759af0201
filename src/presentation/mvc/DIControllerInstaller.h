#pragma once
// Binds the scene's PooledByTypeController (set on the installer) for injection.
#include "kernel/di/Installer.h"
#include "presentation/mvc/PooledByTypeController.h"

namespace presentation {

class DIControllerInstaller : public kernel::Installer {
public:
    platform::Ref<PooledByTypeController> pooledByTypeController;

    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace presentation
