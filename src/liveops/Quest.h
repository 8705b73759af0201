#pragma once
// A quest and a quest group at run time, each joining its definition with
// the player's record (both shared with the containers, never copied). A
// group's quests are put in by the group warehouse's resolution, keyed by
// quest id. Every accessor reads the definition or the record; an index out of
// range, or a missing definition or record, gives the accessor's default.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/QuestRecords.h"

namespace corebase {

class Quest {
public:
    // The context of a goal: LOCAL goals count from the record's start amount.
    enum class EContext { NONE = 0, GLOBAL = 1, LOCAL = 2 };

    Quest(std::shared_ptr<QuestStaticModel> definition, std::shared_ptr<QuestDynamicModel> record);
    virtual ~Quest() = default;

    // The record's id; the definition's when there is no record.
    const std::string& Id() const {
        static const std::string kNone;
        return Data ? Data->id : Template ? Template->id : kNone;
    }
    void SetId(std::string id) {
        if (Data) Data->id = std::move(id);
    }

    // The name as written, else in upper case, else in lower case; NONE when none matches.
    static EContext ParseContext(std::string_view text);

    std::string DefinitionKey() const { return (Template ? Template->id : std::string()) + "_DEFINITION"; }
    int StartTime() const { return Data ? Data->start_time : 0; }
    void SetStartTime(int time) {
        if (Data) Data->start_time = time;
    }
    bool IsCompleted() const { return Data && Data->IsCompleted.Value(); }
    void SetIsCompleted(bool value) {
        if (Data) Data->IsCompleted.SetValue(value);
    }
    bool IsClaimed() const { return Data && Data->IsClaimed.Value(); }
    void SetIsClaimed(bool value) {
        if (Data) Data->IsClaimed.SetValue(value);
    }
    bool IsCheckedInServer() const { return Template && Template->resolved_at_server; }
    bool GetIsServerQuest() const { return IsCheckedInServer(); }
    bool IsCheckedInClient() const { return !IsCheckedInServer(); }
    int RewardsCount() const { return Template ? static_cast<int>(Template->reward_resource.size()) : 0; }
    int ChecksCount() const { return static_cast<int>(GoalCheck.size()); }
    const std::string& RewardGachaId() const { return Template ? Template->reward_gacha : None(); }
    const std::string& RewardChestId() const { return Template ? Template->reward_chest : None(); }
    bool HasRewardGacha() const { return !RewardGachaId().empty() && RewardGachaId() != "none"; }

    std::string GetResourceRewardId(int index) const;
    int GetResourceRewardAmount(int index) const;
    std::string GetCheckType(int index) const;
    EContext GetContext(int index) const;
    std::string GetParameter(int index) const;
    int GetTargetValue(int index) const;
    int GetInitialValue(int index) const;
    float GetProgress(int index) const;
    std::string GetVisualProgress(int index) const;

    std::shared_ptr<QuestStaticModel> Template;
    std::shared_ptr<QuestDynamicModel> Data;
    // Copies of the definition's goal checks and parsed contexts, made at construction.
    std::vector<std::string> GoalCheck;
    std::vector<EContext> GoalContext;

private:
    static const std::string& None() {
        static const std::string kEmpty;
        return kEmpty;
    }
};

class QuestGroup {
public:
    QuestGroup(std::shared_ptr<QuestGroupStaticModel> definition, std::shared_ptr<QuestGroupDynamicModel> record)
        : Template(std::move(definition)), Data(std::move(record)) {}
    virtual ~QuestGroup() = default;

    const std::string& Id() const {
        static const std::string kNone;
        return Data ? Data->id : Template ? Template->id : kNone;
    }
    void SetId(std::string id) {
        if (Data) Data->id = std::move(id);
    }
    // The window in which the group is open, both ends included (server seconds).
    int StartTime() const { return Template ? Template->start_date : 0; }
    int EndTime() const { return Template ? Template->end_date : 0; }
    bool ActiveOnRegister() const { return Template && Template->active_on_register; }
    // The definition's number of quests active at once.
    int ActiveQuests() const { return Template ? Template->active_quests : 0; }
    std::string ManagerId() const { return Template ? Template->manager : std::string(); }
    std::string ManagerParameter() const { return Template ? Template->manager_parameter : std::string(); }
    int StartedTime() const { return Data ? Data->start_date : 0; }
    int RefreshTime() const { return Data ? Data->end_date : 0; }

    std::shared_ptr<QuestGroupStaticModel> Template;
    std::shared_ptr<QuestGroupDynamicModel> Data;
    std::map<std::string, std::shared_ptr<Quest>> Quests;
};

}  // namespace corebase
