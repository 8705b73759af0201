#pragma once
// The installer of the timed chests: ChestFactory as the chest models' maker
// (the warehouse task builds the account's chests with it) and ChestSystem
// one for the container. The chest calls come from the call factory, where
// the server's installer registers them.
#include "kernel/di/Installer.h"

namespace modules {

class DIChestInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace modules
