/*
 * Checks how the quest and group warehouses are bound and how a group finds its quests. Both come
 * from the container after the installer has run and the container has started. A group is
 * registered with quest ids alone, and ResolvePending turns these into quest objects once they are
 * registered.
 */
#include "liveops/QuestsWarehouses.h"

#include <gtest/gtest.h>

#include "QuestRecords.h"
#include "liveops/DIQuestsSystemInstaller.h"
#include "platform/core/Log.h"

using namespace corebase;

namespace {

using testsupport::MakeGroup;
using testsupport::MakeQuest;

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
    // The concrete pointer is cast to the interface first, because a base part may lie at another
    // address than the whole object.
    EXPECT_EQ(container.Resolve<IWarehouse<Quest>>().get(), static_cast<IWarehouse<Quest>*>(quests.get()));
    EXPECT_EQ(container.Resolve<IWarehouse<QuestGroup>>().get(), static_cast<IWarehouse<QuestGroup>*>(groups.get()));
    EXPECT_EQ(groups->QuestWarehouse.get(), static_cast<IWarehouse<Quest>*>(quests.get()));
}

// The first attempt puts Q1 in the group but leaves the group pending for Q2. The extra resolve at
// the end checks that repeating it does no harm.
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
