#pragma once
// Binds the game's asset provider: one AssetManager, made when the container
// starts, over the bound message bus, bundle descriptors and preferences
// (each optional). Without descriptors or preferences bound as such, it reads
// the static game data's bundles and the preference store, when those are bound.
#include "kernel/di/Installer.h"

namespace presentation {

class DIBundleInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace presentation
