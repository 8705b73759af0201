#pragma once
// The save of the farm game: the running game's record, its two slot files
// ("Save/Save.bytes" and "Save/EventSave.bytes" in the persistent data folder,
// each written atomically), the upload of every save with "/User/SaveData",
// the fetch of the server's copy (the storage download, or "/User/LoadData"),
// and the rule that picks the better of the fetched copy and the local file.
//
// A local file that does not read as a sound record (bad JSON, a slot type
// other than 0 or 1, more farms than farm types, a negative level) is moved
// aside as "<file>.corrupt" (never deleted) and counts as absent. A fetched
// copy that is not sound counts as one that does not parse.
//
//   SaveSystem::Collaborators c;  // data folder, JSON, clock, account, settings, transport, calls
//   saves->Setup(c);
//   saves->Load(SaveType::Normal, [](auto save) { ... }, [](const std::string& error) { ... });
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "game/save/IGameSaveSystem.h"
#include "game/save/ISaveAccount.h"
#include "kernel/ITimeProvider.h"
#include "kernel/json/IJsonSystem.h"
#include "platform/net/HttpTransport.h"
#include "platform/scene/Component.h"
#include "server/CoreServerSettings.h"
#include "server/calls/CallBase.h"

namespace quorvanta {

class GameModel;
class GameStaticModel;

class SaveSystem : public platform::Component, public IGameSaveSystem {
public:
    static constexpr const char* JSON_ERROR = "JSON";
    static constexpr const char* OFFLINE_ERROR = "OFFLINE";
    static constexpr const char* SAVE_DATA_NAME = "Save";
    static constexpr const char* SAVE_EVENT_DATA_NAME = "EventSave";
    static constexpr const char* LOAD_URL_FORMAT = "{0}quorvanta/user_data/{1}/{2}/{3}/{4}/{5}/{6}";
    static constexpr const char* LOAD_TEST_URL_FORMAT = "{0}quorvanta/test_user_data/{1}/{2}/{3}/{4}/{5}/{6}";
    static constexpr size_t kMinStorageUserIdLength = 13;

    using OnLoadSuccess = std::function<void(std::shared_ptr<SaveModel>)>;
    using OnLoadError = std::function<void(const std::string& error)>;
    // unreadableCopy: the server holds a copy, but it does not read as a sound record.
    using OnServerLoadError = std::function<void(int errorCode, bool unreadableCopy)>;

    struct Collaborators {
        std::string dataFolder;  // the application's persistent data folder
        kernel::IJsonSystem* json = nullptr;
        const kernel::ITimeProvider* serverTime = nullptr;
        ISaveAccount* account = nullptr;
        // The session, the storage bucket's address and the download time-out.
        std::shared_ptr<server::CoreServerSettings> settings;
        platform::IHttpTransport* transport = nullptr;
        // The farm types a record may hold at most; no limit when null.
        const GameStaticModel* gameStaticModel = nullptr;
        // Gives a new call its engine and collaborators (the container's injection).
        std::function<void(server::CallBase&)> wireCall;
        // The test storage folder (editor and debug builds).
        bool testStorage = server::CoreServerSettings::kDebugBuild;
    };
    void Setup(Collaborators collaborators) { c_ = std::move(collaborators); }

    static std::string GetDataName(SaveType type);
    // <data folder>/Save/<fileName>.bytes
    std::string GetPath(const std::string& fileName) const;
    bool IsLocalSaveAvailable(SaveType type) const;

    // IGameSaveSystem.
    std::shared_ptr<SaveModel> GetLastSaveModel(SaveType type) override;
    std::shared_ptr<SaveModel> LoadLocalSave(SaveType type) override;
    bool IsRemoteSaveBetter(const SaveModel* remote, const SaveModel* local) override;
    void LoadCommonData(SaveModel& save) override;
    int LoadLastIdleEventCreation() override;
    void SaveLastIdleEventCreation(int time) override;
    // Builds the running game's record and stores it; inert until the references are set.
    void Save() override;
    void SetReferences(GameController* controller, FarmSystem* farmSystem, IIdleEventSystem* events) override;

    // Stores a record in its slot: the last record of the slot, the local file
    // and, online and when `upload`, the server copy.
    void Save(std::shared_ptr<SaveModel> save, bool upload = true);
    // The save made when the application goes to the background or quits.
    void ApplicationPauseSave();
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
#ifndef NDEBUG
    // Developer key, in debug builds only: Left Shift held and S pressed saves as on a pause.
    void Update() override;
#endif

    // The storage address of the player's copy of a slot; none when the user
    // id cannot name one (fewer than 13 characters of [A-Za-z0-9_-]).
    std::optional<std::string> GetLoadUrl(SaveType type) const;
    // Downloads the slot's copy from the storage (stopping a running download).
    void Load(SaveType type, OnLoadSuccess onSuccess, OnLoadError onError);
    void StopLoad();
    // Fetches the slot's copy with "/User/LoadData".
    void ServerLoad(SaveType type, OnLoadSuccess onSuccess, OnServerLoadError onServerError);

    // The running game's record at server time `now`: farms in list order, the
    // researches and medals above level 0; the dictionaries and the quest are the model's own.
    static SaveModel BuildSaveModel(const GameModel& model, const FarmSystem& farms, int now);
    // A record from its text, when it reads and is sound; else null and `problem` says why.
    static std::shared_ptr<SaveModel> ParseSave(kernel::IJsonSystem& json, const GameStaticModel* data,
                                                std::string_view text, std::string* problem);

    GameController* gameController = nullptr;
    FarmSystem* farmSystem = nullptr;
    IIdleEventSystem* idleEventSystem = nullptr;

private:
    static std::optional<std::string> CheckSave(const SaveModel& save, const GameStaticModel* data);
    void MoveAside(const std::string& path, const std::string& problem) const;
    void Upload(const std::string& dataName, const std::string& text);
    void StoreFetched(const std::shared_ptr<SaveModel>& save);
    platform::Routine Download(std::string url, OnLoadSuccess onSuccess, OnLoadError onError);
    int Now() const;

    Collaborators c_;
    std::array<std::shared_ptr<SaveModel>, 2> lastSaveModel{};
    platform::RoutineHandle download_;
    std::shared_ptr<platform::HttpOperation> request_;
};

}  // namespace quorvanta
