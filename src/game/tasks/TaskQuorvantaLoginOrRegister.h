#pragma once
// The game's start-up login: the stock login task's flow (country lookup,
// then a login of the stored player or a registration, announced with
// LoginOkEvent or LoginErrorEvent), plus:
//
//   - once per device (preference "OfflineDataRemove"), the removal of the
//     files an older offline mode left in "<data folder>/Data/": UserModel,
//     GameStaticModel and GameDynamicModel ".bytes", in that order; a removal
//     that fails logs "CAN'T REMOVE <name>" and the next one still runs;
//   - the account's isOffline cleared before LoginOkEvent;
//   - the offline mode's operations, which the start-up does not use: saving
//     the account and both data containers to those files, loading them back
//     (or the packaged copies under "Data/<name>"), and marking the account
//     offline on the device's clock.
#include <memory>
#include <string>

#include "kernel/json/JsonFwd.h"
#include "platform/assets/TextResources.h"
#include "platform/device/PreferenceStore.h"
#include "server/ServerTimeController.h"
#include "server/account/IUserController.h"
#include "server/account/LoginTasks.h"

namespace quorvanta {

class TaskQuorvantaLoginOrRegister : public server::TaskLoginOrRegister {
public:
    static constexpr const char* USER_MODEL_FILE_NAME = "UserModel";
    static constexpr const char* GAME_STATIC_MODEL_FILE_NAME = "GameStaticModel";
    static constexpr const char* GAME_DYNAMIC_MODEL_FILE_NAME = "GameDynamicModel";
    static constexpr const char* KEY_OFFLINE_DATA_REMOVED = "OfflineDataRemove";

    std::shared_ptr<server::CoreServerSettings> serverSettings;
    std::shared_ptr<server::IUserController> userController;
    std::shared_ptr<kernel::IJsonSystem> jsonSystem;
    std::shared_ptr<server::UserModel> userModel;
    std::shared_ptr<server::ServerTimeController> serverTimeController;
    std::shared_ptr<platform::IPreferenceStore> preferences;
    std::shared_ptr<platform::ITextResources> resources;
    // The static and dynamic containers as their JSON form names them.
    std::shared_ptr<kernel::JsonModelRef> staticModelData;
    std::shared_ptr<kernel::JsonModelRef> dynamicModelData;
    // The application's persistent data folder.
    std::string dataFolder;

    void Inject(kernel::DiContainer& c) override;

    // <data folder>/Data/<name>.bytes
    std::string GetPersistentPath(const std::string& name) const;
    // Data/<name>, among the packaged resources.
    static std::string GetResourcesLoadPath(const std::string& name);
    // <data folder>/Resources/Data/<name>.bytes
    std::string GetResourcesSavePath(const std::string& name) const;

    void RemoveOfflineData();

    // The offline mode. Writes the account and both containers to their
    // files; false (logged) when one could not be written.
    static bool SaveLoginData(kernel::IJsonSystem& json, const server::UserModel& account,
                              const kernel::JsonModelRef& staticModel, const kernel::JsonModelRef& dynamicModel,
                              const std::string& dataFolder);
    // Fills the account and both containers from the files, then marks the
    // account offline and shows it; false (logged, the account not shown)
    // when a file is missing or does not read.
    bool LoadLoginData();
    // The same from the packaged copies.
    bool LoadRegisterData();
    void InitOfflineData();

protected:
    void BeforeStart() override;
    bool ShouldLogin() const override;
    void OnLoginFailed(int result, int errorCode) override;
    void OnDone() override;

private:
    template <typename Read>
    bool LoadData(Read read);
};

}  // namespace quorvanta
