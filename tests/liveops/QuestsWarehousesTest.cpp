#include "liveops/QuestsWarehouses.h"

#include <gtest/gtest.h>

#include "liveops/DIQuestsSystemInstaller.h"
#include "liveops/WarehouseQuestGroups.h"
#include "platform/core/Log.h"

using namespace corebase;

namespace {

std::shared_ptr<Quest> MakeQuest(const std::string& id, const std::string& templateId, std::vector<double> goals) {
    auto t = std::make_shared<QuestStaticModel>();
    t->id = templateId;
    t->goal_parameter = {"FARM_PLANTS"};
    t->local_goal_values = std::move(goals);
    t->group_id = 2;
    t->group_tier = 3;
    auto r = std::make_shared<QuestDynamicModel>();
    r->id = id;
    r->template_id = templateId;
    return QuestFactory().Create(t, r);
}

std::shared_ptr<QuestGroup> MakeGroup(const std::string& id, std::vector<std::string> quests, int active) {
    auto t = std::make_shared<QuestGroupStaticModel>();
    t->id = id;
    t->active_quests = active;
    auto r = std::make_shared<QuestGroupDynamicModel>();
    r->id = id;
    r->quests = std::move(quests);
    return QuestGroupFactory().Create(t, r);
}

class QuestsWarehousesTest : public ::testing::Test {
protected:
    QuestsWarehousesTest() {
        DIQuestsSystemInstaller().InstallBindings(container);
        container.Start();
        quests = container.Resolve<QuestsWarehouse>();
        groups = container.Resolve<QuestsGroupsWarehouse>();
    }
    kernel::DiContainer container;
    std::shared_ptr<QuestsWarehouse> quests;
    std::shared_ptr<QuestsGroupsWarehouse> groups;
    platform::CapturingLogSink log;
};

}  // namespace

TEST_F(QuestsWarehousesTest, EachWarehouseIsOneObjectForItsClassAndItsContract) {
    EXPECT_EQ(container.Resolve<IWarehouse<Quest>>().get(), static_cast<IWarehouse<Quest>*>(quests.get()));
    EXPECT_EQ(container.Resolve<IWarehouse<QuestGroup>>().get(), static_cast<IWarehouse<QuestGroup>*>(groups.get()));
    EXPECT_EQ(groups->QuestWarehouse.get(), static_cast<IWarehouse<Quest>*>(quests.get()));
    EXPECT_EQ(container.Resolve<quorvanta::IQuestGroups>(), container.Resolve<quorvanta::IQuestGroups>());
}

TEST_F(QuestsWarehousesTest, AGroupResolvesOnceEveryQuestItsRecordNamesIsRegistered) {
    quests->Register("Q1", MakeQuest("Q1", "T1", {10}));
    groups->Register("DEFAULT_QUEST", MakeGroup("DEFAULT_QUEST", {"Q1", "Q2"}, 1));
    groups->ResolvePending();
    auto group = groups->Find(std::string_view("DEFAULT_QUEST"));
    EXPECT_EQ(groups->FailedElements.Count(), 1) << "Q2 is missing";
    EXPECT_EQ(group->Quests.size(), 1u);

    quests->Register("Q2", MakeQuest("Q2", "T2", {20}));
    groups->ResolvePending();
    groups->ResolvePending();
    EXPECT_EQ(groups->FailedElements.Count(), 0);
    EXPECT_EQ(group->Quests.size(), 2u) << "each attempt fills the group afresh";
}

TEST_F(QuestsWarehousesTest, TheGameSeesAGroupsOrderedIdsItsQuestsAndTheirDefinitions) {
    quests->Register("Q1", MakeQuest("Q1", "T1", {0, 25, 1, 50}));
    groups->Register("CHALLENGES", MakeGroup("CHALLENGES", {"Q1", "Q0"}, 2));
    groups->ResolvePending();
    auto view = container.Resolve<quorvanta::IQuestGroups>();
    EXPECT_EQ(view->Find("DEFAULT_QUEST"), nullptr);
    auto group = view->Find("CHALLENGES");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->QuestIds(), (std::vector<std::string>{"Q1", "Q0"}));
    EXPECT_EQ(group->ActiveQuests(), 2);
    EXPECT_EQ(group->FindQuest("Q0"), nullptr);
    auto quest = group->FindQuest("Q1");
    ASSERT_TRUE(quest);
    EXPECT_EQ(quest->Id(), "Q1");
    EXPECT_EQ(quest->TemplateId(), "T1");
    EXPECT_EQ(quest->GoalParameter().front(), "FARM_PLANTS");
    EXPECT_EQ(quest->LocalGoalValues(), (std::vector<double>{0, 25, 1, 50}));
    EXPECT_EQ(quest->GroupId(), 2);
    EXPECT_EQ(quest->GroupTier(), 3);
    EXPECT_EQ(group->FindQuest("Q1"), quest) << "the same quest gives the same view";
}
