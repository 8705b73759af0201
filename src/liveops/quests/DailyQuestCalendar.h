#pragma once
// The daily reward calendar: the quest group "DAILY_QUEST", whose template
// lists one quest per day and whose player record lists the days not yet
// claimed, the first of which is today's. Only today's quest can be
// completed: reading the calendar clears the completed flag of every later
// day the player holds.
//
//   for (const auto& day : DailyQuestCalendar::Days(*group, *staticModel)) Draw(day.state);
//   if (DailyQuestCalendar::IsTodayReady(*group)) ShowPopup();
#include <memory>
#include <vector>

#include "data/IGameStaticModel.h"
#include "liveops/Quest.h"

namespace corebase {

class DailyQuestCalendar {
public:
    static constexpr const char* kGroupId = "DAILY_QUEST";

    enum class eState { COLLECTED = 0, READY = 1, COMING = 2 };

    struct Day {
        std::shared_ptr<QuestStaticModel> definition;  // the day's template
        std::shared_ptr<Quest> quest;                  // the player's quest of that day; none once claimed
        bool completed = false;
        bool claimed = false;
        eState state = eState::COMING;
    };

    // The days in calendar order (a day without a template in the static data is left out).
    static std::vector<Day> Days(QuestGroup& group, IGameStaticModel& staticData);
    // The first quest of the player's list, or none.
    static std::shared_ptr<Quest> Today(const QuestGroup& group);
    // Today's quest is there, completed and not claimed.
    static bool IsTodayReady(const QuestGroup& group);
};

}  // namespace corebase
