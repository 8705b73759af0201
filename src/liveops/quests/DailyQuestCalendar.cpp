/*
 * Pairs each day of the group's template with the quest the player still holds for it and derives
 * the day's state. Days does the matching, while Today and IsTodayReady look only at the first
 * held quest.
 */
#include "liveops/quests/DailyQuestCalendar.h"

namespace corebase {

std::vector<DailyQuestCalendar::Day> DailyQuestCalendar::Days(QuestGroup& group, IGameStaticModel& staticData) {
    std::vector<Day> days;
    if (!group.Template) return days;
    const std::vector<std::string> held = group.Data ? group.Data->quests : std::vector<std::string>{};
    for (const auto& templateId : group.Template->quests) {
        Day day;
        day.definition = staticData.GetQuest(templateId);
        // With template days d1 to d4 and only the quests of d3 and d4 held, d1 and d2 match
        // nothing and read COLLECTED, d3 at position 0 keeps its flag, and d4 at position 1 is
        // cleared and reads COMING.
        for (size_t position = 0; position < held.size(); ++position) {
            auto it = group.Quests.find(held[position]);
            if (it == group.Quests.end() || !it->second || !it->second->Template ||
                it->second->Template->id != templateId)
                continue;
            day.quest = it->second;
            if (position > 0) day.quest->SetIsCompleted(false);
            break;
        }
        // Falls back to the held quest's own template when the static data has none.
        if (day.quest && !day.definition) day.definition = day.quest->Template;
        if (!day.definition) continue;
        day.completed = day.quest ? day.quest->IsCompleted() : true;
        day.claimed = day.quest ? day.quest->IsClaimed() : true;
        day.state = day.completed && day.claimed ? eState::COLLECTED : day.completed ? eState::READY : eState::COMING;
        days.push_back(std::move(day));
    }
    return days;
}

std::shared_ptr<Quest> DailyQuestCalendar::Today(const QuestGroup& group) {
    if (!group.Data || group.Data->quests.empty()) return nullptr;
    auto it = group.Quests.find(group.Data->quests.front());
    return it == group.Quests.end() ? nullptr : it->second;
}

bool DailyQuestCalendar::IsTodayReady(const QuestGroup& group) {
    auto today = Today(group);
    return today && today->IsCompleted() && !today->IsClaimed();
}

}  // namespace corebase
