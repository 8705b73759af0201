#include "game/tasks/TaskInitWarehouses.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"
#include "RecordingSalesSystem.h"
#include "TestSupport.h"
#include "game/DIGameProjectInstaller.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/TextResources.h"
#include "platform/device/PreferenceStore.h"

using namespace quorvanta;

namespace {

class TaskInitWarehousesTest : public testsupport::EngineFixture {
protected:
    // The bindings come before Start, and the player is resolved and the task injected only after
    // it.
    TaskInitWarehousesTest() {
        DIGameProjectInstaller().InstallBindings(c);
        c.Bind<kernel::JsonSystem, kernel::IJsonSystem>().AsSingle();
        c.BindInstance<platform::IPreferenceStore>(std::make_shared<platform::MemoryPreferenceStore>());
        c.BindInstance<platform::ITextResources>(std::make_shared<platform::MemoryTextResources>());
        c.BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        c.BindInstance<corebase::ISalesSystem>(sales);
        c.Start();
        player = c.Resolve<GameDynamicModel>("localplayer");
        object = engine.CreateScene("Init")->CreateRoot("Warehouses");
        task = object->AddComponent<TaskInitWarehouses>();
        task->Inject(c);
    }
    // Populates the existing player instead of replacing it, so S2 joins S1. It changes the data
    // only; the warehouse learns of the statistic at the next refresh.
    void AddStatistic(const std::string& id) {
        ASSERT_TRUE(c.Resolve<kernel::IJsonSystem>()->PopulateObject(
            R"({"statistics":{")" + id + R"(":{"id":")" + id + R"(","int_value":1}}})", *player));
    }
    std::shared_ptr<corebase::Statistic> Registered(const std::string& id) {
        return player->statisticsWarehouse().Find(std::string_view(id));
    }

    kernel::DiContainer c;
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<testsupport::RecordingSalesSystem> sales = std::make_shared<testsupport::RecordingSalesSystem>();
    std::shared_ptr<GameDynamicModel> player;
    platform::GameObject* object = nullptr;
    TaskInitWarehouses* task = nullptr;
};

}  // namespace

TEST_F(TaskInitWarehousesTest, TheStartEmptiesTheStatisticsAndTheEventsAfterItFillThemOnceEach) {
    AddStatistic("S1");
    player->RefreshWarehouses();  // left over from an earlier run of the list
    task->DoStart();
    EXPECT_TRUE(task->completed);
    EXPECT_EQ(sales->refreshCount, 1);
    EXPECT_FALSE(Registered("S1"));

    bus->Notify(server::EventGachaCallSuccessful{});
    // Kept to compare pointers later: a further refresh must leave the registered object in place,
    // not swap it for an equal one.
    auto first = Registered("S1");
    ASSERT_TRUE(first);
    AddStatistic("S2");
    bus->Notify(EventRefreshWarehouses{});
    // The repeat must not register anything twice, so the count stays at 2.
    bus->Notify(EventRefreshWarehouses{});
    EXPECT_EQ(Registered("S1"), first);
    EXPECT_TRUE(Registered("S2"));
    EXPECT_EQ(player->statisticsWarehouse().Count(), 2);
}

TEST_F(TaskInitWarehousesTest, ARestartedTaskKeepsOneSubscriptionAndADestroyedOneHearsNothing) {
    task->DoStart();
    task->DoStart();
    EXPECT_EQ(sales->refreshCount, 2);
    // The task goes with its object, so the task pointer must not be used from here on.
    engine.DestroyImmediate(object);
    AddStatistic("S1");
    bus->Notify(EventRefreshWarehouses{});
    bus->Notify(server::EventGachaCallSuccessful{});
    EXPECT_FALSE(Registered("S1"));
    // Looks at the bus itself: a handler left behind by either of the two starts would still be
    // listed.
    EXPECT_FALSE(static_cast<kernel::MessageBus&>(*bus->GlobalBus).Contains<EventRefreshWarehouses>());
}
