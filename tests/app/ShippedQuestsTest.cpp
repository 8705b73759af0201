// Quests in the shipped game: the login reply of orchard-server builds the
// quest warehouses (the quests service is bound at the start-up scene), the
// game takes its current quest from the "DEFAULT_QUEST" group, and a claim of
// today's daily reward is granted at once, sent as a claim that names the
// quest, and agreed by the server, whose reply leaves the day out.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "liveops/QuestsWarehouses.h"
#include "liveops/quests/QuestsSystem.h"
#include "server/account/view/UserController.h"

namespace {

using apptest::GameStart;

class ShippedQuestsTest : public apptest::ShippedGameTest {
protected:
    void SetUp() override {
        ShippedGameTest::SetUp();
        PinClocks();
    }
};

TEST_F(ShippedQuestsTest, TheLoginBuildsTheQuestGroupsAndTodaysDailyRewardIsClaimedOnce) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    auto& c = start.boot().container();
    auto quests = c.Resolve<corebase::QuestsSystem>();
    auto groups = c.Resolve<corebase::QuestsGroupsWarehouse>();
    for (const char* id : {"DEFAULT_QUEST", "CHALLENGES", "DAILY_QUEST"}) {
        auto group = groups->Find(std::string_view(id));
        ASSERT_TRUE(group) << id;
        EXPECT_EQ(group->Quests.size(), group->Data->quests.size()) << id;
        EXPECT_TRUE(quests->IsGroupAvailable(*group)) << id;
    }
    ASSERT_TRUE(start.Controller()->model->currentQuest);
    EXPECT_EQ(start.Controller()->model->currentQuest->TemplateId(), "QUEST_PLANTS_1");

    auto daily = groups->Find(std::string_view("DAILY_QUEST"));
    auto today = daily->Quests.at(daily->Data->quests.front());
    EXPECT_EQ(today->Template->id, "DAILY_1");
    EXPECT_TRUE(today->IsCompleted()) << "the server opens the first day at once";
    auto users = c.Resolve<server::UserController>();
    const int gems = users->GetResourceAmount("gems");
    bool agreed = false;
    quests->Claim(daily, today, [&](server::CallQuestsClaim&) { agreed = true; }, {});
    EXPECT_EQ(users->GetResourceAmount("gems"), gems + 10) << "granted at once";
    ASSERT_TRUE(start.StepUntil([&] { return agreed; })) << LogTail();
    EXPECT_EQ(RequestsOf("Quests/Claim"), 1);
    EXPECT_EQ(users->GetResourceAmount("gems"), gems + 10) << "the server's account agrees";
    ASSERT_EQ(daily->Data->quests.front(), "DAILY_2");
    EXPECT_FALSE(daily->Quests.at("DAILY_2")->IsCompleted()) << "tomorrow's day";
    EXPECT_FALSE(c.Resolve<corebase::QuestsWarehouse>()->Find(std::string_view("DAILY_1")));
}

}  // namespace
