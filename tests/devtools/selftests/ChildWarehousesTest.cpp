/*
 * Checks a warehouse that is offered buildings but keeps only child buildings, first by itself and
 * then as its shipped scene binds it. The first test follows entries from registration through the
 * pending queue to lookup, including refused and repeated ids. The second takes the container of
 * the loaded scene, compares what the interface and the concrete contracts resolve to, and then
 * starts the task manager and steps frames to see what the scene's task logs.
 */
#include "devtools/selftests/ChildWarehouses.h"

#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "data/CharacterWarehouse.h"
#include "data/PlayerWarehouse.h"
#include "data/Warehouses.h"
#include "kernel/di/CompositionRoot.h"
#include "kernel/di/Context.h"
#include "kernel/tasks/TaskManager.h"

namespace devtools {
namespace {

TEST(ChildBuildingWarehouse, KeepsChildBuildingsAndRefusesOthers) {
    platform::CapturingLogSink log;
    ChildBuildingWarehouse warehouse;
    auto child = std::make_shared<ChildBuilding>();
    child->child_name = "annex";
    // Passed as a base pointer, so the warehouse has to find out for itself that the object is a
    // child building.
    warehouse.Register("a", std::shared_ptr<corebase::Building>(child));
    EXPECT_EQ(warehouse.Find(std::string_view("a")), child);
    // The entry can already be found while it still waits in FailedElements; being registered and
    // being resolved are separate states.
    EXPECT_EQ(warehouse.FailedElements.Count(), 1);
    // Resolving a child building succeeds at once: it leaves the queue on the first pass.
    EXPECT_TRUE(warehouse.ResolvePending());
    EXPECT_EQ(warehouse.FailedElements.Count(), 0);

    warehouse.Register("b", std::make_shared<corebase::Building>());
    EXPECT_EQ(warehouse.Find(std::string_view("b")), nullptr);
    // Only "a" counts: the refused building adds nothing.
    EXPECT_EQ(warehouse.Count(), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "the building b is not one"));
    EXPECT_TRUE(warehouse.ResolveReferences(std::shared_ptr<corebase::Building>(child)));
    EXPECT_FALSE(warehouse.ResolveReferences(std::make_shared<corebase::Building>()));

    // The refused id holds no empty entry: a child building takes it later.
    auto later = std::make_shared<ChildBuilding>();
    warehouse.Register("b", std::shared_ptr<corebase::Building>(later));
    EXPECT_EQ(warehouse.Find(std::string_view("b")), later);

    // A known id keeps its first entry.
    warehouse.RegisterAndResolve("a", std::shared_ptr<corebase::Building>(std::make_shared<ChildBuilding>()));
    // The second child building registered under "a" is dropped with a warning, so pointers handed
    // out earlier stay the current entry.
    EXPECT_EQ(warehouse.Find(std::string_view("a")), child);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "already in warehouse ChildBuildingWarehouse"));
}

// The shipped wiring scene binds the five warehouses and runs its task.
TEST(ChildWarehousesScene, BindsTheWarehousesAndLogsWhatTheTaskWasGiven) {
    platform::CapturingLogSink log;
    platform::Engine engine(testsupport::ContentRoot());
    orchard::RegisterAllComponents(engine.registry());
    kernel::CompositionRoot root(engine);
    ASSERT_NE(engine.LoadScene("TestChildWarehouses", platform::LoadSceneMode::Single), nullptr);
    auto& container = *engine.FindObjectsOfType<kernel::SceneContext>().at(0)->container();
    auto child = container.Resolve<ChildBuildingWarehouse>();
    // Both contracts must give one instance. With two, an entry registered through the concrete
    // type would be missing for whoever asks for the interface.
    EXPECT_EQ(container.Resolve<corebase::IWarehouse<ChildBuilding>>(), child);
    EXPECT_NE(container.Resolve<corebase::IWarehouse<corebase::Character>>(), nullptr);
    EXPECT_EQ(container.Resolve<corebase::IWarehouse<corebase::Inventory>>(), container.Resolve<corebase::InventoryWarehouse>());
    EXPECT_EQ(container.Resolve<corebase::IWarehouse<corebase::Item>>(), container.Resolve<corebase::ItemWarehouse>());
    EXPECT_EQ(container.Resolve<corebase::IWarehouse<corebase::Player>>(), container.Resolve<corebase::PlayerWarehouse>());

    auto* tasks = engine.Find("Tasks")->GetComponent<kernel::TaskManager>();
    tasks->StartTasks();
    // Ten frames with a count of 1 show that the line is written once and not on each frame.
    for (int i = 0; i < 10; ++i) engine.Step(testsupport::kFrame);
    EXPECT_EQ(log.Count(platform::LogLevel::Info, "Warehouse found:"), 1u);
    // The task never completes, so the boot does not either.
    EXPECT_FALSE(tasks->bootCompleted());
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace devtools
