#pragma once
// The scene installers of the data layer.
//
// corebase::DIGameDataInstaller and Game::DIGameDataInstaller bind the static
// container (also as IGameStaticModel) and the dynamic container (also as
// IGameDynamicModel, with and without the identifier "localplayer") as single
// instances made when the container starts: every one of these bindings gives
// the one local player's model, the one the login fills. They need the JSON
// service, the preference store, the packaged text resources and the
// analytics entry point bound.
//
// Scripts::DIWarehousesInstaller binds each warehouse contract to its
// warehouse, a single instance made at start; Base::DIWarehousesInstaller
// binds the contracts of characters, buildings, inventories, items, players
// and progress to the generic warehouse. DIFactoriesInstaller binds nothing.
#include "kernel/di/Installer.h"

namespace corebase {

class DIGameDataInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace corebase

namespace Game {

class DIGameDataInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace Game

namespace Scripts {

class DIWarehousesInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace Scripts

namespace Base {

class DIWarehousesInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace Base

class DIFactoriesInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer&) override {}
};
