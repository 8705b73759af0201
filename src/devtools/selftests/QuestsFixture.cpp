/*
 * Builds fresh quest and group templates and their player-side records from the fixed ids in the
 * header. Records point at templates through template_id, and a group lists quest templates and
 * quest records in matching order.
 */
#include "devtools/selftests/QuestsFixture.h"

#include <climits>

namespace devtools::questsfixture {

std::shared_ptr<corebase::QuestStaticModel> QuestTemplate() {
    auto quest = std::make_shared<corebase::QuestStaticModel>();
    quest->id = kQuest;
    quest->reward_resource = {"gold"};
    quest->reward_amount = {100};
    // The goal lists run in parallel: index 0 of each describes the one goal, here the kill
    // statistic reaching 5.
    quest->goal_check = {"CHECK_STATISTIC"};
    quest->goal_context = {"GLOBAL"};
    quest->goal_parameter = {kStatistic};
    quest->goal_value = {5};
    quest->resolved_at_server = false;
    return quest;
}

std::shared_ptr<corebase::QuestGroupStaticModel> GroupTemplate() {
    auto group = std::make_shared<corebase::QuestGroupStaticModel>();
    group->id = kGroup;
    group->active_on_register = true;
    group->active_quests = 1;
    // The dates span zero to the largest int, so they do not bound the group in practice.
    group->start_date = 0;
    group->end_date = INT_MAX;
    group->manager = "unknown";
    group->quests = {kQuest};
    return group;
}

std::shared_ptr<corebase::QuestGroupDynamicModel> GroupRecord(const std::string& templateId) {
    auto record = std::make_shared<corebase::QuestGroupDynamicModel>();
    record->id = kGroupRecord;
    record->template_id = templateId;
    record->start_date = 0;
    record->quests = {kQuestRecord};
    return record;
}

std::shared_ptr<corebase::QuestDynamicModel> QuestRecord(const std::string& id, const std::string& templateId) {
    auto record = std::make_shared<corebase::QuestDynamicModel>();
    record->id = id;
    record->template_id = templateId;
    record->start_time = 0;
    // One starting amount for the template's single goal, so progress counts from zero.
    record->goal_start_amount = {0};
    return record;
}

}  // namespace devtools::questsfixture
