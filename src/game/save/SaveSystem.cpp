/*
 * Turns the running game into a record, writes it to its slot file and sends it to the server when
 * allowed. Each trigger (pause, quit, explicit save, timer in Update) ends in SaveRunningGame,
 * which builds the record and passes it to Save with a flag for uploading. Setup has to come
 * first, as it supplies the JSON service and the data folder, and SetReferences has to name a live
 * controller and farm system before a running game can be saved. The last record of each slot is
 * kept in lastSaveModel, which the loading side also fills.
 */
#include "game/save/SaveSystem.h"

#include "game/GameController.h"
#include "game/calls/SaveCalls.h"
#include "game/model/FarmSystem.h"
#include "game/model/GameModel.h"
#include "game/model/GameStaticModel.h"
#include "game/save/CommonSaveModel.h"
#include "game/save/IOUtil.h"
#include "game/save/SaveFields.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/PreferenceStore.h"
#include "platform/input/Keyboard.h"
#include "platform/scene/SceneFields.h"

namespace quorvanta {

std::string SaveSystem::GetDataName(SaveType type) {
    return type == SaveType::Event ? SAVE_EVENT_DATA_NAME : SAVE_DATA_NAME;
}

std::string SaveSystem::PathIn(const std::string& dataFolder, const std::string& fileName) {
    return dataFolder + "/Save/" + fileName + ".bytes";
}

std::string SaveSystem::GetPath(const std::string& fileName) const { return PathIn(c_.dataFolder, fileName); }

bool SaveSystem::IsLocalSaveAvailable(SaveType type) const {
    return IOUtil::ExistsFile(GetPath(GetDataName(type)));
}

std::shared_ptr<SaveModel> SaveSystem::GetLastSaveModel(SaveType type) {
    return lastSaveModel[static_cast<size_t>(type) & 1];
}

void SaveSystem::LoadCommonData(SaveModel& save) { CommonSaveModel::LoadCommonData(save); }
int SaveSystem::LoadLastIdleEventCreation() { return CommonSaveModel::LoadLastIdleEventCreation(); }
void SaveSystem::SaveLastIdleEventCreation(int time) { CommonSaveModel::SaveLastIdleEventCreation(time); }

void SaveSystem::SetReferences(GameController* controller, FarmSystem* farms, IIdleEventSystem* events) {
    gameController = controller;
    farmSystem = farms;
    idleEventSystem = events;
}

// Without a clock the time is 0, and records are then stamped 0.
int SaveSystem::Now() const { return c_.serverTime ? c_.serverTime->Time() : 0; }

SaveModel SaveSystem::BuildSaveModel(const GameModel& model, const FarmSystem& farms, int now) {
    SaveModel save;
    // Assigning the shared pointers copies no contents, so the record's dictionaries and quest
    // keep changing with the game until the text is made.
    ForEachSharedSaveField(save, model, [](auto& saved, const auto& value) { saved = value; });
    save.timestamp = now;
    for (const auto& medal : model.medals)
        if (medal.level() > 0) (*save.medalsLevel)[medal.templateId()] = medal.level();
    // Makes the list present even with no farms, so a built record never has an absent one.
    save.farms.emplace();
    save.farms->reserve(farms.modelManager.models.size());
    for (const auto& farm : farms.modelManager.models) {
        SaveFarmModel f;
        f.level = farm->dynamicModel->level;
        f.plants = farm->plants();
        f.extractorLevel = farm->dynamicModel->extractorLevel;
        f.cropLevels = farm->dynamicModel->cropLevels;
        f.vehicleLevels = farm->dynamicModel->vehicleLevels;
        f.truckLevels = farm->dynamicModel->truckLevels;
        f.researchLevels.emplace();
        for (const auto& research : farm->researches)
            if (research.level() > 0) (*f.researchLevels)[research.templateId()] = research.level();
        f.fruitLevelDiscovered = farm->fruitLevelDiscovered;
        save.farms->push_back(std::move(f));
    }
    return save;
}

void SaveSystem::Setup(Collaborators collaborators) {
    c_ = std::move(collaborators);
    if (!c_.dataFolder.empty()) platform::AtomicFile::RemoveLeftovers(c_.dataFolder + "/Save");
}

void SaveSystem::Deserialize(platform::SceneFields& fields) {
    localSaveIntervalSeconds = fields.Double("localSaveIntervalSeconds", localSaveIntervalSeconds);
}

void SaveSystem::Save() { SaveRunningGame(true); }

void SaveSystem::SaveLocally() { SaveRunningGame(false); }

void SaveSystem::SaveRunningGame(bool upload) {
    GameController* controller = gameController.Get();
    if (!controller || !farmSystem || !controller->model) return;
    // Any save of the running game restarts the timer, so a local save does not follow right
    // behind a save point.
    playedSinceSave_ = 0;
    GameModel& model = *controller->model;
    const int now = Now();
    model.timestamp = now;
    auto save = std::make_shared<SaveModel>(BuildSaveModel(model, *farmSystem, now));
    // Has to run before LoadCommonData below, which reads the common values back into the normal
    // game's record.
    CommonSaveModel::SaveCommonData(model);
    Save(save, upload);
    if (save->type != SaveType::Event) return;
    // The event's seeds, medals and shared boosters reach the normal game's file too.
    if (auto normal = LoadLocalSave(SaveType::Normal)) {
        normal->timestamp = now;
        normal->lastIdleEventCreation = model.lastIdleEventCreation;
        CommonSaveModel::LoadCommonData(*normal);
        Save(normal, upload);
    }
}

void SaveSystem::Save(std::shared_ptr<SaveModel> save, bool upload) {
    if (!save) throw std::invalid_argument("SaveSystem::Save: give a record to store");
    if (!c_.json) return platform::Misuse("SaveSystem::Save: the save system has no JSON service; call Setup first");
    // Set before writing or uploading, so GetLastSaveModel returns this record whether or not
    // those succeed.
    lastSaveModel[static_cast<size_t>(save->type) & 1] = save;
    platform::Log::Info("#SAVE MODEL# saving " + save->ToString());
    const std::string text = c_.json->SerializeObject(*save);
    const std::string name = GetDataName(save->type);
    if (upload && c_.account && !c_.account->IsOffline()) {
        // A hold blocks only the upload; the local file below is still written, so progress made
        // meanwhile is kept.
        if (IsUploadHeld(save->type))
            platform::Log::Info("#SAVE MODEL# not uploading " + name + ": the server's copy could not be read");
        else
            Upload(name, text);
    }
    IOUtil::SaveToFile(GetPath(name), text);
    if (c_.preferences) c_.preferences->Save();
}

void SaveSystem::Upload(const std::string& dataName, const std::string& text) {
    if (!c_.wireCall) {
        platform::Log::Error("ERROR SAVING errorCode: the save system cannot make server calls");
        return;
    }
    // Taken once so the time sent and the time recorded on success are the same, even if the reply
    // comes much later.
    const int dataTime = Now();
    auto call = std::make_shared<CallSaveData>();
    c_.wireCall(*call);
    call->Set("session", c_.settings ? c_.settings->session() : std::string())
        .Set("data_time", dataTime)
        .Set("data_name", dataName)
        .Set("body", text);
    ISaveAccount* account = c_.account;
    call->Call(
        [account, dataTime](server::CallBase&) {
            // Replies may arrive out of order, so the time only moves forward: after 200 is
            // confirmed, a late reply for 100 changes nothing.
            if (account && dataTime > account->DataSavedTime()) account->SetDataSavedTime(dataTime);
        },
        [](server::CallBase& failed) {
            platform::Log::Error("ERROR SAVING errorCode: " + std::to_string(failed.errorCode));
        });
}

void SaveSystem::ApplicationPauseSave() {
    // Raises a time of 0 or less to 1 before saving; a confirmed upload with a later time still
    // replaces it.
    if (c_.account && c_.account->DataSavedTime() <= 0) c_.account->SetDataSavedTime(1);
    Save();
}

void SaveSystem::OnApplicationPause(bool paused) {
    if (paused) ApplicationPauseSave();
}

void SaveSystem::OnApplicationQuit() { ApplicationPauseSave(); }

void SaveSystem::Update() {
    platform::Engine& engine = platform::Engine::Current();
#ifndef NDEBUG
    auto& keys = engine.Service<platform::Keyboard>();
    if (keys.GetKey(platform::KeyCode::LeftShift) && keys.GetKeyDown(platform::KeyCode::S)) ApplicationPauseSave();
#endif
    GameController* controller = gameController.Get();
    if (localSaveIntervalSeconds <= 0 || !controller || !controller->isEnabled || controller->isDebugPaused) return;
    // Counts only frames that pass the check above, so time with the controller disabled or
    // debug-paused does not bring the save nearer.
    playedSinceSave_ += engine.deltaTime();
    // With an interval of 30 and frames of 0.5 seconds, the 60th frame saves. If SaveLocally finds
    // no farm system or model it returns before resetting the counter, so the next frame tries
    // again.
    if (playedSinceSave_ >= localSaveIntervalSeconds) SaveLocally();
}

}  // namespace quorvanta
