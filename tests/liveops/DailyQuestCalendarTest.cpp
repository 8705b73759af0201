/*
 * Tests how the daily quest calendar derives a state for each day by comparing the quests defined
 * in the static data with those the player still holds. The fixture builds both sides as JSON,
 * loads them into the rig's models and rebuilds the warehouses, and the test then reads the
 * calendar from the resulting group.
 */
#include "liveops/quests/DailyQuestCalendar.h"

#include <gtest/gtest.h>

#include "QuestsRig.h"

using namespace liveopstest;
using corebase::DailyQuestCalendar;

namespace {

// Seven days, the first two claimed; days 3 and 5 marked completed.
class DailyQuestCalendarTest : public QuestsRig {
protected:
    void SetUp() override {
        std::string templates, records, ids;
        for (int day = 1; day <= 7; ++day) {
            const std::string id = "DAY" + std::to_string(day);
            templates += std::string(day > 1 ? "," : "") + "\"" + id + "\": {\"id\": \"" + id + "\"}";
            // A claimed day keeps its definition but has no player record, so days 1 and 2 stop
            // here. The records and ids therefore start at day 3, which is why their commas begin
            // after day 3 and not after day 1.
            if (day <= 2) continue;
            records += std::string(day > 3 ? "," : "") + "\"" + id + "\": {\"id\": \"" + id + "\", \"template_id\": \"" + id +
                       "\", \"is_completed\": " + (day == 3 || day == 5 ? "true" : "false") + "}";
            ids += std::string(day > 3 ? "," : "") + "\"" + id + "\"";
        }
        // The end date lies after the rig's fixed time of 1,700,000,000, so the group has not
        // ended.
        LoadStatic(R"({"quests": {)" + templates + R"(}, "questGroups": {"DAILY_QUEST": {"id": "DAILY_QUEST", "end_date": 2000000000,
            "quests": ["DAY1", "DAY2", "DAY3", "DAY4", "DAY5", "DAY6", "DAY7"]}}})");
        LoadDynamic(R"({"quests": {)" + records + R"(}, "questGroups": {"DAILY_QUEST": {"id": "DAILY_QUEST",
            "template_id": "DAILY_QUEST", "quests": [)" + ids + "]}}}");
        InstallQuests();
        // The warehouses are rebuilt from the models, so both loads have to come first; the group
        // lookup below depends on it.
        quests->RebuildWarehouses();
        group = groupWarehouse->Find(std::string_view("DAILY_QUEST"));
        ASSERT_TRUE(group);
    }
    std::shared_ptr<corebase::QuestGroup> group;
};

}  // namespace

TEST_F(DailyQuestCalendarTest, ClaimedDaysAreCollectedTodayIsReadyAndLaterDaysAreComing) {
    using S = DailyQuestCalendar::eState;
    const auto days = DailyQuestCalendar::Days(*group, *staticModel);
    ASSERT_EQ(days.size(), 7u);
    const S expected[] = {S::COLLECTED, S::COLLECTED, S::READY, S::COMING, S::COMING, S::COMING, S::COMING};
    for (size_t i = 0; i < days.size(); ++i) EXPECT_EQ(days[i].state, expected[i]) << "day " << i + 1;
    // A collected day has no quest to point to, only its definition.
    EXPECT_FALSE(days[0].quest);
    EXPECT_EQ(days[0].definition->id, "DAY1");
    // Day 5's record says is_completed, yet day 3 comes first among the held quests and is today,
    // so day 5 reads as not completed and shows as COMING.
    EXPECT_FALSE(questWarehouse->Find(std::string_view("DAY5"))->IsCompleted()) << "only today can be completed";
    EXPECT_EQ(DailyQuestCalendar::Today(*group)->Id(), "DAY3");
    EXPECT_TRUE(DailyQuestCalendar::IsTodayReady(*group));
    // Day 3 was ready because it was completed and unclaimed. Claiming it is enough to end that,
    // without any reload.
    DailyQuestCalendar::Today(*group)->SetIsClaimed(true);
    EXPECT_FALSE(DailyQuestCalendar::IsTodayReady(*group));
}
