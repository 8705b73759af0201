#include "modules/buildings/BuildingInstallers.h"

#include "kernel/di/DiContainer.h"
#include "modules/buildings/Building.h"
#include "modules/buildings/BuildingSystem.h"
#include "modules/buildings/BuildingsController.h"
#include "modules/buildings/BuildingsEventsDispatcher.h"
#include "server/calls/BuildingCalls.h"

namespace modules {

DIBuildingInstaller::DIBuildingInstaller() : engine_(std::make_shared<corebase::BuildingsController>()) {}

void DIBuildingInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<Building, corebase::Building>().To<Building>().AsTransient();
    container.BindInstance(engine_);
    container.Bind<BuildingSystem, server::IBuildingSystem>().To<BuildingSystem>().AsSingle();
    container.Bind<server::CallCreate>().AsTransient();
    container.Bind<server::CallCreateInstantly>().AsTransient();
    container.Bind<server::CallCreateMainBuilding>().AsTransient();
    container.Bind<server::CallLevelUp>().AsTransient();
    container.Bind<server::CallLevelUpInstantly>().AsTransient();
    container.Bind<server::CallFinishLevelUp>().AsTransient();
    container.Bind<server::CallFinishLevelUpInstantly>().AsTransient();
    container.Bind<server::CallCancelLevelUp>().AsTransient();
    container.Bind<server::CallProduce>().AsTransient();
    container.Bind<server::CallCollect>().AsTransient();
    container.Bind<server::CallBoost>().AsTransient();
}

void DIBuildingsEventsDispatcher::InstallBindings(kernel::DiContainer& container) {
    container.Bind<BuildingsEventsDispatcher, kernel::IInitializable, kernel::ITickable>()
        .To<BuildingsEventsDispatcher>()
        .AsSingle();
}

}  // namespace modules
