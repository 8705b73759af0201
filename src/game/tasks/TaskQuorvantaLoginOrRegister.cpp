/*
 * Adds one-time file cleanup, forced-account rules and an offline data store to the stock login
 * task. BeforeStart, ShouldLogin, OnLoginFailed and OnDone plug into the base flow, while
 * SaveLoginData, LoadLoginData and LoadRegisterData work on the same three named records. Both
 * loaders share LoadData and differ only in where the text comes from. Inject resolves the
 * services, and most steps tolerate a missing one.
 */
#include "game/tasks/TaskQuorvantaLoginOrRegister.h"

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

#include "kernel/json/IJsonSystem.h"
#include "kernel/json/JsonModelRef.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/device/AtomicFile.h"
#include "platform/time/WallClock.h"

namespace quorvanta {

namespace {

// The positions matter: 0 is the account, 1 the static data, 2 the dynamic data. SaveLoginData and
// LoadData index their texts the same way, so a reordering here has to be made there too.
const std::array<const char*, 3> kOfflineFiles = {TaskQuorvantaLoginOrRegister::USER_MODEL_FILE_NAME,
                                                  TaskQuorvantaLoginOrRegister::GAME_STATIC_MODEL_FILE_NAME,
                                                  TaskQuorvantaLoginOrRegister::GAME_DYNAMIC_MODEL_FILE_NAME};

std::string PersistentPath(const std::string& dataFolder, const std::string& name) {
    return dataFolder + "/Data/" + name + ".bytes";
}

}  // namespace

void TaskQuorvantaLoginOrRegister::Inject(kernel::DiContainer& c) {
    // The base goes first, so that the local player's model chosen below has the last word.
    TaskLoginOrRegister::Inject(c);
    // The game's dynamic model is the local player's.
    if (auto local = c.TryResolve<corebase::IGameDynamicModel>("localplayer")) dynamicModel = local;
    serverSettings = c.TryResolve<server::CoreServerSettings>();
    userController = c.TryResolve<server::IUserController>();
    jsonSystem = c.TryResolve<kernel::IJsonSystem>();
    userModel = c.TryResolve<server::UserModel>("localplayer");
    serverTimeController = c.TryResolve<server::ServerTimeController>();
    preferences = c.TryResolve<platform::IPreferenceStore>();
    resources = c.TryResolve<platform::ITextResources>();
    staticModelData = c.TryResolve<kernel::JsonModelRef>("gameData");
    dynamicModelData = c.TryResolve<kernel::JsonModelRef>("dynamicData");
    if (auto* engine = platform::Engine::TryCurrent()) dataFolder = engine->Service<platform::Application>().persistentDataPath;
}

std::string TaskQuorvantaLoginOrRegister::GetPersistentPath(const std::string& name) const {
    return PersistentPath(dataFolder, name);
}

// Unlike the file paths, a resource name carries no ".bytes" ending.
std::string TaskQuorvantaLoginOrRegister::GetResourcesLoadPath(const std::string& name) { return "Data/" + name; }

std::string TaskQuorvantaLoginOrRegister::GetResourcesSavePath(const std::string& name) const {
    return dataFolder + "/Resources/Data/" + name + ".bytes";
}

void TaskQuorvantaLoginOrRegister::BeforeStart() {
    // Without a preference store the removal could not be remembered, so it is not attempted.
    if (!preferences || preferences->GetBool(KEY_OFFLINE_DATA_REMOVED)) return;
    if (dataFolder.empty()) {  // nothing to look in: asked again at the next start
        platform::Log::Warning("#Task# " + name() + ": no data folder, the offline files stay");
        return;
    }
    // Set before the removal, so the files are tried once only: one that cannot be removed is
    // logged and not tried again at the next start.
    preferences->SetBool(KEY_OFFLINE_DATA_REMOVED, true);
    RemoveOfflineData();
}

void TaskQuorvantaLoginOrRegister::RemoveOfflineData() {
    for (const char* file : kOfflineFiles) {
        std::error_code error;
        std::filesystem::remove(GetPersistentPath(file), error);  // a missing file is no error
        if (error) platform::Log::Error(std::string("CAN'T REMOVE ") + file);
    }
}

bool TaskQuorvantaLoginOrRegister::ShouldLogin() const {
    // A forced user id leads to a login even when the base task would not choose one.
    return TaskLoginOrRegister::ShouldLogin() || (serverSettings && serverSettings->ForceUserId());
}

void TaskQuorvantaLoginOrRegister::OnLoginFailed(int result, int errorCode) {
    // Registration replaces a failed login only when both settings are on; with either one off,
    // the failure is reported with its original codes.
    if (serverSettings && serverSettings->ForceUserId() && serverSettings->ForceRegister()) {
        DoRegister();
        return;
    }
    OnFailed(result, errorCode);
}

void TaskQuorvantaLoginOrRegister::OnDone() {
    // An earlier offline load may have left this true, and it has to be cleared before the base
    // finishes the login.
    if (userModel) userModel->isOffline = false;
    TaskLoginOrRegister::OnDone();
}

// ---- the offline mode ------------------------------------------------------------

bool TaskQuorvantaLoginOrRegister::SaveLoginData(kernel::IJsonSystem& json, const server::UserModel& account,
                                                 const kernel::JsonModelRef& staticModel,
                                                 const kernel::JsonModelRef& dynamicModel,
                                                 const std::string& dataFolder) {
    const std::array<std::string, 3> texts = {json.SerializeObject(account), json.SerializeObject(staticModel),
                                              json.SerializeObject(dynamicModel)};
    // The write stands to the left of the && so that it runs even after a failure: if file 0
    // fails, files 1 and 2 are still written and the result is false.
    bool written = true;
    for (size_t i = 0; i < texts.size(); ++i)
        written = platform::AtomicFile::WriteText(PersistentPath(dataFolder, kOfflineFiles[i]), texts[i]) && written;
    return written;
}

// Read takes a record name and returns its text, or no value when there is none. Nothing is filled
// until all three texts are there, so a missing record leaves the models untouched.
template <typename Read>
bool TaskQuorvantaLoginOrRegister::LoadData(Read read) {
    if (!jsonSystem || !userModel || !staticModelData || !dynamicModelData) {
        platform::Misuse(name() + ": the offline data needs the JSON service, the account and both containers");
        return false;
    }
    std::array<std::optional<std::string>, 3> texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        texts[i] = read(kOfflineFiles[i]);
        if (!texts[i]) {
            platform::Log::Error(std::string("#Task# no offline data ") + kOfflineFiles[i]);
            return false;
        }
    }
    // The containers first: the account is taken only when both read.
    const std::array<std::pair<size_t, std::function<kernel::JsonStatus()>>, 3> steps = {{
        {1, [&] { return jsonSystem->PopulateObject(*texts[1], *staticModelData); }},
        {2, [&] { return jsonSystem->PopulateObject(*texts[2], *dynamicModelData); }},
        {0, [&] { return jsonSystem->PopulateObject(*texts[0], *userModel); }},
    }};
    // The first failure stops the loop. If the dynamic data does not read, the static container is
    // already filled, but the account has not been touched.
    for (const auto& [file, populate] : steps)
        if (kernel::JsonStatus status = populate(); !status) {
            platform::Log::Error(std::string("#Task# the offline data ") + kOfflineFiles[file] +
                                 " does not read: " + status.error());
            return false;
        }
    // Marked offline before it is shown, so the controller receives the account in its final
    // state.
    InitOfflineData();
    if (userController) userController->ShowAccount(userModel);
    return true;
}

bool TaskQuorvantaLoginOrRegister::LoadLoginData() {
    return LoadData([this](const char* file) { return platform::AtomicFile::ReadText(GetPersistentPath(file)); });
}

bool TaskQuorvantaLoginOrRegister::LoadRegisterData() {
    return LoadData([this](const char* file) -> std::optional<std::string> {
        // No resource service counts as a missing record, so LoadData logs it and returns false.
        if (!resources) return std::nullopt;
        return resources->Load(GetResourcesLoadPath(file));
    });
}

// Can be called without LoadData's checks, hence the separate null tests. The session flags are
// cleared because the loaded record may carry values from the session that saved it.
void TaskQuorvantaLoginOrRegister::InitOfflineData() {
    if (userModel) {
        userModel->wasMainTutorialShownThisSession = false;
        userModel->wasSaleShownThisSession = false;
        userModel->isOffline = true;
    }
    if (serverTimeController) serverTimeController->SetServerReferenceTime(platform::WallClock::Get().UnixSeconds());
}

}  // namespace quorvanta
