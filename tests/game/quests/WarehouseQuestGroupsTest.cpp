/*
 * Checks how the game sees quest groups that live in warehouses of the quests system. The fixture
 * runs both installers on one container and keeps the two warehouses, so a test registers quests
 * and groups there and reads them back through the container's IQuestGroups. Pending groups are
 * resolved after registration and before the view is asked. The last test runs the game's
 * installer alone.
 */
#include "game/quests/WarehouseQuestGroups.h"

#include <gtest/gtest.h>

#include "QuestRecords.h"
#include "game/DIGameProjectInstaller.h"
#include "liveops/DIQuestsSystemInstaller.h"
#include "liveops/QuestsWarehouses.h"

using namespace quorvanta;
using testsupport::MakeGroup;
using testsupport::MakeQuest;

namespace {

// The game's installer binds its view of the quests' group warehouse.
class WarehouseQuestGroupsTest : public ::testing::Test {
protected:
    WarehouseQuestGroupsTest() {
        DIGameProjectInstaller().InstallBindings(container);
        corebase::DIQuestsSystemInstaller().InstallBindings(container);
        quests = container.Resolve<corebase::QuestsWarehouse>();
        groups = container.Resolve<corebase::QuestsGroupsWarehouse>();
    }
    kernel::DiContainer container;
    std::shared_ptr<corebase::QuestsWarehouse> quests;
    std::shared_ptr<corebase::QuestsGroupsWarehouse> groups;
};

}  // namespace

TEST_F(WarehouseQuestGroupsTest, TheViewIsOneObject) {
    // Compares pointers, so it fails if the binding builds a new view for each resolve.
    EXPECT_EQ(container.Resolve<IQuestGroups>(), container.Resolve<IQuestGroups>());
}

TEST_F(WarehouseQuestGroupsTest, TheGameSeesAGroupsOrderedIdsItsQuestsAndTheirDefinitions) {
    quests->Register("Q1", MakeQuest("Q1", "T1", {0, 25, 1, 50}));
    // Q0 is never registered: its id stays in QuestIds at its place, while FindQuest gives null
    // for it.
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

TEST(WarehouseQuestGroupsWithoutQuestsTest, AGameWithoutTheQuestsFindsNoGroup) {
    kernel::DiContainer container;
    DIGameProjectInstaller().InstallBindings(container);
    auto view = container.Resolve<IQuestGroups>();
    // With no group warehouse bound, the resolve must still give an object; the lookup is what
    // comes back empty.
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Find("DEFAULT_QUEST"), nullptr);
}
