#pragma once
// The installers of the buildings module:
//   DIBuildingInstaller          Building (the data layer's contract too) new at
//                                every request; one BuildingsController, made with
//                                the installer, as the rules engine; BuildingSystem
//                                one for the container, also as the account's
//                                premium pricing (server::IBuildingSystem).
//   DIBuildingServiceInstaller   the eleven building-service calls, new at every
//                                request, and their factories.
//   DIBuildingsEventsDispatcher  BuildingsEventsDispatcher one for the container,
//                                initialised at start-up and ticked every frame.
#include <memory>

#include "kernel/di/Installer.h"

namespace corebase {
class BuildingsController;
}

namespace modules {

class DIBuildingInstaller : public kernel::Installer {
public:
    DIBuildingInstaller();
    void InstallBindings(kernel::DiContainer& container) override;

private:
    std::shared_ptr<corebase::BuildingsController> engine_;
};

class DIBuildingServiceInstaller : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

class DIBuildingsEventsDispatcher : public kernel::Installer {
public:
    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace modules
