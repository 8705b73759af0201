#pragma once
// The records of the quests test scene: one group of one quest whose goal is
// five kills, read from a statistic counter.
#include <memory>
#include <string>

#include "data/QuestRecords.h"

namespace devtools::questsfixture {

inline constexpr const char* kQuest = "KILL_KRELLIX_5";
inline constexpr const char* kGroup = "TEST_GROUP_01";
inline constexpr const char* kGroupRecord = "TEST_GROUP_01-001";
inline constexpr const char* kQuestRecord = "KILL_KRELLIX_5-001";
inline constexpr const char* kStatistic = "KILLED_KRELLIX";

std::shared_ptr<corebase::QuestStaticModel> QuestTemplate();
std::shared_ptr<corebase::QuestGroupStaticModel> GroupTemplate();
std::shared_ptr<corebase::QuestGroupDynamicModel> GroupRecord(const std::string& templateId);
std::shared_ptr<corebase::QuestDynamicModel> QuestRecord(const std::string& id, const std::string& templateId);

}  // namespace devtools::questsfixture
