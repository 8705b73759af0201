#pragma once
// What the farm game reads of the quest service's groups and quests: a
// group's ordered quest ids, its quests by id and its number of active
// quests; a quest's id and the template values the local rules use. The quest
// service binds these when it lands; until then a game runs without groups.
#include <memory>
#include <string>
#include <vector>

namespace quorvanta {

class IGameQuest {
public:
    virtual ~IGameQuest() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& TemplateId() const = 0;
    // The first is the local quest type's name.
    virtual const std::vector<std::string>& GoalParameter() const = 0;
    // [goal] for a quest; [fruit level, plants] per farm, in farm order, for a challenge.
    virtual const std::vector<double>& LocalGoalValues() const = 0;
    virtual int GroupId() const = 0;
    virtual int GroupTier() const = 0;
};

class IGameQuestGroup {
public:
    virtual ~IGameQuestGroup() = default;
    // The group's quest ids, in order.
    virtual const std::vector<std::string>& QuestIds() const = 0;
    // The group's quest under that id, or null.
    virtual std::shared_ptr<IGameQuest> FindQuest(const std::string& id) const = 0;
    virtual int ActiveQuests() const = 0;
};

class IQuestGroups {
public:
    virtual ~IQuestGroups() = default;
    // The registered group with that id, or null.
    virtual std::shared_ptr<IGameQuestGroup> Find(const std::string& id) const = 0;
};

}  // namespace quorvanta
