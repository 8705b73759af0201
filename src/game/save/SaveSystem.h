#pragma once
// The save of the farm game: the running game's record, its two slot files
// ("Save/Save.bytes" and "Save/EventSave.bytes" in the persistent data folder,
// each written atomically), the upload of every save with "/User/SaveData",
// the fetch of the server's copy (the storage download, or "/User/LoadData"),
// and the rule that picks the better of the fetched copy and the local file.
//
// A local file that does not read as a sound record (bad JSON, or what
// FindSaveFault refuses: a number that is not finite, a negative amount, a
// level beyond the game data's maxima, ...) is moved aside as
// "<file>.corrupt" (never deleted) and counts as absent. A fetched copy that
// is not sound counts as one that does not parse.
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
#include "kernel/json/JsonFwd.h"
#include "platform/net/HttpTransport.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "server/calls/CallBase.h"
#include "server/CoreServerSettings.h"

namespace platform {
class IPreferenceStore;
}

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
        // Written with every save (a save point); none in tests that keep no preferences.
        platform::IPreferenceStore* preferences = nullptr;
        // The test storage folder (editor and debug builds).
        bool testStorage = server::CoreServerSettings::kDebugBuild;
    };
    // Also removes what a write cut short in the last run left in the save folder.
    void Setup(Collaborators collaborators);
    // The scene field "localSaveIntervalSeconds": how often, in seconds of
    // play, the running game is written to its local file between the save
    // points (those also upload; these do not). 0 or less: never.
    void Deserialize(platform::SceneFields& fields) override;
    double localSaveIntervalSeconds = 30;

    static std::string GetDataName(SaveType type);
    // <data folder>/Save/<fileName>.bytes
    std::string GetPath(const std::string& fileName) const;
    // Where a save file of that name lives in a data folder.
    static std::string PathIn(const std::string& dataFolder, const std::string& fileName);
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
    // Every frame: the local save once localSaveIntervalSeconds of play have
    // passed since the last save, and in debug builds the developer key (Left
    // Shift held and S pressed saves as on a pause).
    void Update() override;
    // The running game's record written to its local file only (no upload);
    // inert, as Save, until the references are set.
    void SaveLocally();

    // The storage address of the player's copy of a slot; none when the user
    // id cannot name one (fewer than 13 characters of [A-Za-z0-9_-]).
    std::optional<std::string> GetLoadUrl(SaveType type) const;
    // Downloads the slot's copy from the storage (stopping a running download).
    void Load(SaveType type, OnLoadSuccess onSuccess, OnLoadError onError);
    void StopLoad();
    // Fetches the slot's copy with "/User/LoadData".
    void ServerLoad(SaveType type, OnLoadSuccess onSuccess, OnServerLoadError onServerError);

    // Uploads of a slot held back: its local file stands in for a server copy
    // that could not be read, and must never replace it. The hold is kept
    // across runs ("Save/<slot name>.held") until the server confirms it holds
    // no copy (ReleaseUploads), or until a fetched copy reads: then that copy
    // is played and the local file is moved aside as "<file>.starter".
    bool IsUploadHeld(SaveType type) const;
    void HoldUploads(SaveType type, const std::string& why);
    void ReleaseUploads(SaveType type, const std::string& why);

    // The running game's record at server time `now`: farms in list order, the
    // researches and medals above level 0; the dictionaries and the quest are the model's own.
    static SaveModel BuildSaveModel(const GameModel& model, const FarmSystem& farms, int now);
    // A record from its text, when it reads and is sound; else null and `problem` says why.
    static std::shared_ptr<SaveModel> ParseSave(kernel::IJsonSystem& json, const GameStaticModel* data,
                                                std::string_view text, std::string* problem);

    // The game scene's controller, set by GameController::Enable; it reads as
    // absent once its scene is gone (a restart), and the save is then inert
    // until the next game scene sets its own. The farm system is the same
    // scene's, used only while that controller is alive.
    platform::Ref<GameController> gameController;
    FarmSystem* farmSystem = nullptr;
    IIdleEventSystem* idleEventSystem = nullptr;

private:
    // Renames the file to <path><suffix> (".1" and on when taken); false (logged) when it cannot.
    bool MoveAside(const std::string& path, const std::string& suffix, const std::string& why) const;
    std::string HoldPath(SaveType type) const;
    void Upload(const std::string& dataName, const std::string& text);
    // Save without argument, uploading or not.
    void SaveRunningGame(bool upload);
    void StoreFetched(const std::shared_ptr<SaveModel>& save);
    platform::Routine Download(std::string url, OnLoadSuccess onSuccess, OnLoadError onError);
    int Now() const;

    Collaborators c_;
    std::array<std::shared_ptr<SaveModel>, 2> lastSaveModel{};
    double playedSinceSave_ = 0;  // seconds of play since the running game was last written
    platform::RoutineHandle download_;
    std::shared_ptr<platform::HttpOperation> request_;
};

}  // namespace quorvanta
