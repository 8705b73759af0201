#pragma once
// The quests the game server hands out, at run time. Every server call that
// ends with success (OnCallBaseOk, before the call's own OK action) rebuilds
// the quest and quest-group warehouses from the player state: each quest
// record is watched for its completion (EventQuestCompleted), new quests and
// groups are made from their templates, known groups take their record's quest
// list afresh, quests and groups the server no longer holds leave the
// warehouses, and the groups' quests are resolved again.
//
//   quests->IsQuestAvailable(*group, *quest);     // the group's window, the quest's start, not claimed
//   quests->CheckQuestCompletion(*quest);         // its goals, read from the game state
//   quests->Claim(group, quest, onOk, onFail);    // optimistic: see Claim
//
// Goals read the account's resources, the progress counters, the statistics,
// the arenas and, through narrow contracts, the buildings, characters and
// items of the modules (QuestGoalSources.h); a goal whose source is missing
// fails.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "data/Arena.h"
#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "data/IWarehouse.h"
#include "data/Progress.h"
#include "kernel/GameSettings.h"
#include "kernel/analytics/AnalyticsEvents.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/di/Lifecycle.h"
#include "liveops/DIQuestsSystemInstaller.h"
#include "liveops/Quest.h"
#include "liveops/quests/QuestGoalSources.h"
#include "liveops/statistics/StatisticsSystem.h"
#include "server/ServerTimeController.h"
#include "server/calls/CallEvents.h"
#include "server/calls/CallFactory.h"
#include "server/calls/StoreCalls.h"

namespace server {
class UserController;
}

namespace corebase {

class QuestsSystem : public kernel::IInitializable {
public:
    using ClaimAction = std::function<void(server::CallQuestsClaim&)>;
    using RefreshAction = std::function<void(server::CallQuestsRefresh&)>;

    // The collaborators, each optional but for the warehouses.
    struct Collaborators {
        std::shared_ptr<IWarehouse<Arena>> arenas;
        std::shared_ptr<IWarehouse<Quest>> quests;
        std::shared_ptr<IWarehouse<QuestGroup>> groups;
        std::shared_ptr<IWarehouse<Progress>> progress;
        std::shared_ptr<IBuildingLevels> buildings;
        std::shared_ptr<ICharacterLevels> characters;
        std::shared_ptr<IItemCounts> items;
        std::shared_ptr<server::ServerTimeController> serverTime;
        std::shared_ptr<server::UserController> userController;
        std::shared_ptr<IStatisticsProvider> statistics;
        std::shared_ptr<server::CallFactory> callFactory;
        std::shared_ptr<QuestFactory> questFactory;
        std::shared_ptr<QuestGroupFactory> groupFactory;
        std::shared_ptr<IGameDynamicModel> dynamicModel;
        std::shared_ptr<IGameStaticModel> staticModel;
        std::shared_ptr<GameSettings> settings;
        std::shared_ptr<kernel::IMessageBusGlobalSubscriber> messageBus;
        std::shared_ptr<kernel::IAnalyticsProvider> analytics;
    };

    explicit QuestsSystem(Collaborators c);
    explicit QuestsSystem(kernel::DiContainer& container);
    ~QuestsSystem() override;
    QuestsSystem(const QuestsSystem&) = delete;
    QuestsSystem& operator=(const QuestsSystem&) = delete;

    // Once: subscribes OnCallSuccess to the call successes of the global bus.
    void Initialize() override;
    void OnCallSuccess(const server::OnCallBaseOk& event);
    // The rebuild OnCallSuccess runs (see the top of this file).
    void RebuildWarehouses();

    // Optimistic: the quest is marked claimed, its resource rewards go to the
    // account and it leaves its group, the warehouses and the player state at
    // once; then "/Quests/Claim" names the group and the quest (the server
    // grants from its own data; its gacha or chest prizes come back in the
    // call's questGachaReward). On success the analytics records go out and
    // onOk runs; on failure the local changes stay and only onFail runs (the
    // caller's screen decides what to show; the next reply of the server
    // brings its state of the account back).
    void Claim(const std::shared_ptr<QuestGroup>& group, const std::shared_ptr<Quest>& quest, ClaimAction onOk,
               ClaimAction onFail);
    // "/Quests/Refresh"; the reply's player state rebuilds the warehouses.
    void Refresh(RefreshAction onOk, RefreshAction onFail);
    void DeleteClaimedQuest(QuestGroup& group, const Quest& quest);

    // The registered quest (made and registered when new), or null with the error logged.
    std::shared_ptr<Quest> ConsolidateQuestInWarehouses(const std::string& id);
    std::shared_ptr<QuestGroup> ConsolidateQuestGroupInWarehouses(const std::string& id);

    bool CheckQuestCompletion(const Quest& quest);
    // Every quest of the group completed (flag or goals).
    bool CheckQuestsCompletion(const QuestGroup& group);
    // Every open group completed.
    bool CheckQuestsCompletion();
    bool IsGroupAvailable(const QuestGroup& group) const;
    bool IsQuestAvailable(const QuestGroup& group, const Quest& quest) const;
    bool IsQuestCompleted(const Quest& quest) const { return quest.IsCompleted(); }

    // The goal's current value, less the initial value for a LOCAL goal.
    int GetCurrentProgress(const std::string& checkType, Quest::EContext context, const std::string& parameter,
                           int initialValue);
    // The goal's pass test by its check type; an unknown type never passes.
    bool CheckGoal(const std::string& checkType, const std::string& parameter, int initialValue, int targetValue);
    static bool CheckValue(int initial, int current, int target) { return current - initial >= target - initial; }

    // The pass tests of the goal check types: the goal's current value
    // against its target (CheckValue). A progress counter missing from the
    // progress warehouse fails its goal.
    bool CheckResource(const std::string& resource, int initialValue, int targetValue) const;
    // The counter of the resource's collected amount (resource + "_COLLECTED").
    bool CheckResourceCollection(const std::string& resource, int initialValue, int targetValue) const;
    bool CheckProgress(const std::string& progressId, int initialValue, int targetValue) const;
    bool CheckBuildingLevel(const std::string& templateId, int initialValue, int targetValue) const;
    bool CheckCharacterLevel(const std::string& templateId, int initialValue, int targetValue) const;
    bool CheckItemQuantity(const std::string& templateId, int initialValue, int targetValue) const;
    bool CheckStatistic(const std::string& statisticId, int initialValue, int targetValue) const;
    // The arena level of the player's elo.
    bool CheckArenaLevel(int initialValue, int targetValue) const;
    // The completed flag of the registered quest of that instance id; false when there is none.
    bool CheckQuest(const std::string& questId) const;

    // The index of the arena (in the static data's order) whose [min, max) elo band holds the elo; 0 for none.
    int ArenaLevel(int elo) const;

private:
    // The goal's current value; none for an unknown check type (or a missing counter).
    std::optional<int> CurrentValue(const std::string& checkType, const std::string& parameter) const;
    // What the goals measure.
    int ResourceAmount(const std::string& resource) const;
    std::optional<int> ProgressLevel(const std::string& id) const;
    int BuildingLevel(const std::string& templateId) const;
    int CharacterLevel(const std::string& templateId) const;
    int ItemQuantity(const std::string& templateId) const;
    int StatisticValue(const std::string& statisticId) const;
    int PlayerArenaLevel() const;
    void RemoveDropped();

    Collaborators c_;
    bool initialized_ = false;
};

}  // namespace corebase
