#pragma once
// Quests and quest groups made from a few values, as the quests' factories
// make them from a definition and a record.
#include <memory>
#include <string>
#include <vector>

#include "liveops/DIQuestsSystemInstaller.h"

namespace testsupport {

// A quest of the template `templateId` with the goal "FARM_PLANTS", group 2 and tier 3.
inline std::shared_ptr<corebase::Quest> MakeQuest(const std::string& id, const std::string& templateId,
                                                  std::vector<double> goals) {
    auto t = std::make_shared<corebase::QuestStaticModel>();
    t->id = templateId;
    t->goal_parameter = {"FARM_PLANTS"};
    t->local_goal_values = std::move(goals);
    t->group_id = 2;
    t->group_tier = 3;
    auto r = std::make_shared<corebase::QuestDynamicModel>();
    r->id = id;
    r->template_id = templateId;
    return corebase::QuestFactory().Create(t, r);
}

inline std::shared_ptr<corebase::QuestGroup> MakeGroup(const std::string& id, std::vector<std::string> quests,
                                                       int active) {
    auto t = std::make_shared<corebase::QuestGroupStaticModel>();
    t->id = id;
    t->active_quests = active;
    auto r = std::make_shared<corebase::QuestGroupDynamicModel>();
    r->id = id;
    r->quests = std::move(quests);
    return corebase::QuestGroupFactory().Create(t, r);
}

}  // namespace testsupport
