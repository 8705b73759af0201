#pragma once
// The game's whole-run bindings:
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
//   SaveSystem, IGameSaveSystem                      the start-up scene's save object, set up
//                                                    over the data folder and the local account
//   UserModelAccount, ISaveAccount, ILiveEventAccount, IGameAccount
//                                                    the local player's account as the save,
//                                                    the live events and the farms read it
//   IGamePreferences                                 the device's preference store
//   MusicSystem (and the kit's sound players)        one for the run
//   IdleEventSystem, IIdleEventSystem                one for the run
//   IQuestGroups                                     the game's view of the quests' group
//                                                    warehouse (none found without it)
//   ClaimRewardCall, CallSaveData, CallLoadData      a new call at every request; the
//                                                    reward claim's factory made at start
//
// Each service is made at its first request, with what it needs resolved
// then, so the installer may run before the installers of those services.
#include <string>

#include "game/calls/ClaimRewardCall.h"
#include "game/model/GameDynamicModel.h"
#include "kernel/di/Installer.h"
#include "platform/scene/Object.h"
#include "server/account/UserModel.h"

namespace quorvanta {

class SaveSystem;

// The reward claim of the running game: the account and the local player's container are filled.
using ClaimRewardCall = ClaimRewardCallOf<server::UserModel, GameDynamicModel>;

class DIGameProjectInstaller : public kernel::Installer {
public:
    static constexpr const char* kLocalPlayer = "localplayer";

    // Where the save files live; when empty, the application's persistent data folder.
    std::string dataFolder;
    // The save object of the start-up scene; when unset, the first SaveSystem of the loaded scenes.
    platform::Ref<SaveSystem> saveSystem;

    // Scene fields: "saveSystem" (the save object), "dataFolder".
    void Deserialize(platform::SceneFields& fields) override;
    void InstallBindings(kernel::DiContainer& container) override;

private:
    void BindGameServices(kernel::DiContainer& container);
};

}  // namespace quorvanta
