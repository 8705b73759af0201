#pragma once
// The game's whole-run bindings of its data containers:
//
//   IGameStaticModel, quorvanta::GameStaticModel     one container for both
//   quorvanta::GameDynamicModel and IGameDynamicModel under "localplayer"
//                                                    the one local player's container
//   quorvanta::GameDynamicModel and IGameDynamicModel without identifier
//                                                    a new container at every request
//   quorvanta::GameDynamicModel::Factory             makes new containers
//   IWarehouse<Statistic>, StatisticsWarehouse       the local player's statistics registry
//   JsonModelRef "gameData", "dynamicData"           the static container and the local
//                                                    player's, as the calls' replies name them
//
// Each container is made at its first request, with the JSON service (and,
// for the static one, the preference store, the packaged texts and the
// analytics entry point) resolved then, so the installer may run before the
// installers of those services.
#include "kernel/di/Installer.h"

namespace quorvanta {

class DIGameProjectInstaller : public kernel::Installer {
public:
    static constexpr const char* kLocalPlayer = "localplayer";

    void InstallBindings(kernel::DiContainer& container) override;
};

}  // namespace quorvanta
