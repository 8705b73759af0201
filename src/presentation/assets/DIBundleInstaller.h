#pragma once
// Binds the game's asset provider: one AssetManager, made when the container
// starts, over the bound message bus, bundle descriptors and preferences
// (each optional).
#include "kernel/di/Installer.h"

namespace presentation {

class DIBundleInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace presentation
