/*
 * Puts the buildings module into the container in three independent parts: the rules with their
 * system, the server calls, and the events dispatcher. BuildingSystem resolves the engine and the
 * calls bound here, so the parts meet through the container.
 */
#include "modules/buildings/BuildingInstallers.h"

#include "kernel/di/DiContainer.h"
#include "modules/buildings/Building.h"
#include "modules/buildings/BuildingSystem.h"
#include "modules/buildings/BuildingsController.h"
#include "modules/buildings/BuildingsEventsDispatcher.h"
#include "server/calls/BuildingCalls.h"
#include "server/calls/CallBindings.h"
#include "server/calls/CallFactory.h"

namespace modules {

// The engine is made once per installer, so installing the same installer again binds the same
// engine and its state.
DIBuildingInstaller::DIBuildingInstaller() : engine_(std::make_shared<corebase::BuildingsController>()) {}

void DIBuildingInstaller::InstallBindings(kernel::DiContainer& container) {
    container.Bind<Building, corebase::Building>().To<Building>().AsTransient();
    container.BindInstance(engine_);
    container.Bind<BuildingSystem, server::IBuildingSystem>().To<BuildingSystem>().AsSingle();
}

namespace {

// Binds each listed call type twice over, as a fresh object per request and through its factory,
// so one list serves both.
template <typename... Calls>
void BindServiceCalls(kernel::DiContainer& container) {
    server::BindNewEachTime<Calls...>(container);
    server::BindFactories<Calls...>(container);
}

}  // namespace

void DIBuildingServiceInstaller::InstallBindings(kernel::DiContainer& container) {
    BindServiceCalls<server::CallCreateMainBuilding, server::CallCreate, server::CallCreateInstantly,
                     server::CallCancelLevelUp, server::CallLevelUp, server::CallLevelUpInstantly,
                     server::CallFinishLevelUp, server::CallFinishLevelUpInstantly, server::CallProduce,
                     server::CallCollect, server::CallBoost>(container);
}

// One dispatcher object answers for all three types.
void DIBuildingsEventsDispatcher::InstallBindings(kernel::DiContainer& container) {
    container.Bind<BuildingsEventsDispatcher, kernel::IInitializable, kernel::ITickable>()
        .To<BuildingsEventsDispatcher>()
        .AsSingle();
}

}  // namespace modules
