#pragma once
// A quest and a quest group at run time, each joining its definition with
// the player's record. A group's quests are put in by the group warehouse's
// resolution, keyed by quest id.
#include <map>
#include <memory>
#include <string>

#include "data/QuestRecords.h"

namespace corebase {

class Quest {
public:
    Quest(std::shared_ptr<QuestStaticModel> definition, std::shared_ptr<QuestDynamicModel> record)
        : Template(std::move(definition)), Data(std::move(record)) {}
    virtual ~Quest() = default;

    // The record's id; the definition's when there is no record.
    const std::string& Id() const {
        static const std::string kNone;
        return Data ? Data->id : Template ? Template->id : kNone;
    }

    std::shared_ptr<QuestStaticModel> Template;
    std::shared_ptr<QuestDynamicModel> Data;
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
    // The definition's number of quests active at once.
    int ActiveQuests() const { return Template ? Template->active_quests : 0; }

    std::shared_ptr<QuestGroupStaticModel> Template;
    std::shared_ptr<QuestGroupDynamicModel> Data;
    std::map<std::string, std::shared_ptr<Quest>> Quests;
};

}  // namespace corebase
