#pragma once
// Quest and quest-group definitions of the static game data (maps "quests"
// and "questGroups"), and the quest, quest-group and progress records of the
// player state: the members the containers and the farm game read.
#include <string>
#include <vector>

#include "data/DataRecord.h"

namespace corebase {

struct QuestStaticModel : DataRecord {
    std::string id;
    std::vector<std::string> goal_parameter;  // the first is a local quest type's name
    std::vector<double> local_goal_values;
    int group_id = 0;
    int group_tier = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("goal_parameter", goal_parameter);
        v("local_goal_values", local_goal_values);
        v("group_id", group_id);
        v("group_tier", group_tier);
    }
};

struct QuestGroupStaticModel : DataRecord {
    std::string id;
    int active_quests = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("active_quests", active_quests);
    }
};

struct QuestDynamicModel : DataRecord {
    std::string id;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
    }
};

struct QuestGroupDynamicModel : DataRecord {
    std::string id;
    std::vector<std::string> quests;  // quest ids in order

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("quests", quests);
    }
};

// Held under the template id of the thing whose progress it records.
struct ProgressDynamicModel : DataRecord {
    std::string id;
    int currentLevel = 0;

    template <typename V>
    void Visit(V& v) {
        v("id", id);
        v("currentLevel", currentLevel);
    }
};

}  // namespace corebase
