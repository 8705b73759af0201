#pragma once
// What the game controller asks of the save system: the saves of a slot,
// the rule that picks the better one, the values both slots share, and the
// save of the running game. The save system implements it.
#include <memory>

#include "game/save/SaveModel.h"

namespace quorvanta {

class FarmSystem;
class GameController;
class IIdleEventSystem;

class IGameSaveSystem {
public:
    virtual ~IGameSaveSystem() = default;
    // The last record written or downloaded for the slot, or null.
    virtual std::shared_ptr<SaveModel> GetLastSaveModel(SaveType type) = 0;
    // The slot's local file as a record, or null.
    virtual std::shared_ptr<SaveModel> LoadLocalSave(SaveType type) = 0;
    virtual bool IsRemoteSaveBetter(const SaveModel* remote, const SaveModel* local) = 0;
    // Writes the values both slots share into the record.
    virtual void LoadCommonData(SaveModel& save) = 0;
    // The shared values' time of the last event-save creation, and its update.
    virtual int LoadLastIdleEventCreation() = 0;
    virtual void SaveLastIdleEventCreation(int time) = 0;
    // Saves the running game.
    virtual void Save() = 0;
    // The references the save needs to build the running game's record.
    virtual void SetReferences(GameController* controller, FarmSystem* farmSystem, IIdleEventSystem* events) = 0;
};

}  // namespace quorvanta
