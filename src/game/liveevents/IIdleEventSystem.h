#pragma once
// What the farm economy asks of the live-event service: the mode and slot
// being played, the event's farm, the medals and their research bonus, and
// the automatic check for a reached event reward. The live-event service
// implements it.
#include <memory>
#include <string>

#include "game/liveevents/IdleEventStaticModel.h"
#include "game/model/ResearchStaticModel.h"
#include "game/save/SaveType.h"

namespace quorvanta {

class GameController;
class GameModel;
struct SaveModel;

class IIdleEventSystem {
public:
    virtual ~IIdleEventSystem() = default;
    virtual void Initialize() = 0;
    virtual void SetGameController(GameController* controller) = 0;
    // The slot to play: Event only while an event runs and event mode is on.
    virtual SaveType GetCurrentMode() = 0;
    virtual bool IsIdleEventModeActive() const = 0;
    // The normal save is the one played (no event mode, not even one waiting for its restart).
    virtual bool IsNormalSceneModeActive() const { return !IsIdleEventModeActive(); }
    // The running event, else the announced one; null without either.
    virtual std::shared_ptr<IdleEventStaticModel> GetCurrentIdleEvent() { return nullptr; }
    // The running event's farm template, or empty text.
    virtual std::string GetCurrentEventFarmId() = 0;
    // Replaces the model's medals with one per medal template, at the save's levels.
    virtual void AddMedalsIntoGameModel(GameModel& model, const SaveModel& save) = 0;
    // The summed bonus of the model's medals that raise that research type.
    virtual float GetMedalBonus(const GameModel& model, ResearchStaticModel::eResearchType type) const = 0;
    virtual bool ShouldCheckIdleEventRewards() const = 0;
    virtual void SetShouldCheckIdleEventRewards(bool value) = 0;
    // The running event's first unclaimed reward whose objective the value reaches, or null.
    virtual std::shared_ptr<IdleEventRewardStaticModel> GetRewardReadyToBeClaimed(double value) = 0;
};

}  // namespace quorvanta
