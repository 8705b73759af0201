// The template game's level list and small screens in their shipped scene.
#include "devtools/template/TemplateScreens.h"

#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "kernel/KernelSettings.h"
#include "kernel/di/CompositionRoot.h"
#include "platform/scene/Scene.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiManager.h"
#include "platform/ui/UiNotifications.h"
#include "platform/ui/UiScrollList.h"

namespace devtools {
namespace {

// Runs the level list scene beside a kernel that has one scene in its settings. The kernel, menu
// and list pointers are borrowed from objects the engine's scenes hold.
class TemplateLevels : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        orchard::RegisterAllComponents(engine.registry());
        root = std::make_unique<kernel::CompositionRoot>(engine);
        // The kernel the rows enter their scene through; its scene 2 is the controller-and-view demo.
        auto* host = engine.CreateScene("Kernel")->CreateRoot("Kernel");
        kernel = host->AddComponent<kernel::Kernel>();
        kernel->settings = std::make_shared<kernel::KernelSettings>();
        kernel->settings->scenes = {{"TemplateMvcDemo", 2, "", kernel::LOAD_TYPE::ADDITIVE_SYNC}};
        // Bound before the level scene loads, so that what is injected there can already get this
        // kernel.
        root->projectContainer()->Bind<kernel::Kernel>().FromInstance(kernel);
        // Additive, because the kernel component lives in the scene created above and has to stay
        // loaded.
        ASSERT_NE(engine.LoadScene("TemplateLevels", platform::LoadSceneMode::Additive), nullptr);
        Step();
        auto* object = platform::UiTestDriver(engine).Find("TemplateLevels/Canvas/LevelMenu");
        ASSERT_NE(object, nullptr) << testing::PrintToString(log.Lines(platform::LogLevel::Error));
        menu = object->GetComponent<LevelMenu>();
        list = menu->scroller.Get();
    }
    // Reads the label through the cell's own LevelCellView, so a test sees what the row shows and
    // not what the data list holds.
    std::string TextOf(platform::UiScrollCell* cell) {
        return cell->gameObject()->GetComponent<LevelCellView>()->text.Get()->text;
    }
    std::unique_ptr<kernel::CompositionRoot> root;
    kernel::Kernel* kernel = nullptr;
    LevelMenu* menu = nullptr;
    platform::UiScrollList* list = nullptr;
};

TEST_F(TemplateLevels, TheListShowsAThousandRowsFromPooledCells) {
    ASSERT_NE(menu->dataList(), nullptr) << "the scene initialises the list when it starts";
    EXPECT_EQ(menu->GetNumberOfCells(*list), 1000);
    EXPECT_EQ(menu->GetCellViewSize(*list, 0), 100);
    EXPECT_EQ(menu->GetCellViewSize(*list, 999), 100);
    EXPECT_EQ(list->NumberOfCells(), 1000);
    auto* first = list->GetCellViewAtDataIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextOf(first), "Level 0");
    EXPECT_EQ(first->gameObject()->name(), "Cell 0");
    // Taken before the jump, because the bound on pooled cells below needs the size of the first
    // view.
    const size_t shown = list->VisibleCells().size();
    EXPECT_LT(shown, 1000u) << "only the rows in view have cells";

    // Jumps over nearly the whole list, so the cells of the first rows leave the view and the last
    // row needs one.
    list->JumpToDataIndex(999);
    auto* last = list->GetCellViewAtDataIndex(999);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(TextOf(last), "Level 999");
    EXPECT_EQ(last->gameObject()->name(), "Cell 999");
    // The rows that left the view went back to their pool and came out again.
    size_t pooled = 0;
    // Cells in use are renamed after their row, as "Cell 0" shows. An object still called
    // "LevelCellView" has never served a row and is left out.
    for (auto* v : engine.FindObjectsOfType<LevelCellView>())
        if (v->gameObject()->name() != "LevelCellView") ++pooled;
    // At worst the first view and the last view each had their own cells. Building one for every
    // row passed on the way would go far beyond that sum.
    EXPECT_LE(pooled, shown + list->VisibleCells().size());
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}

TEST_F(TemplateLevels, ASecondInitialiseChangesNothing) {
    const auto* rows = menu->dataList();
    auto* first = list->GetCellViewAtDataIndex(0);
    // Half of a 100-high row: row 0 stays partly in view and keeps its cell, while a reload would
    // show as a jump back to 0.
    list->SetScrollPosition(50);
    menu->Initialize();
    // Compares addresses, so a rebuilt list with equal rows would fail too.
    EXPECT_EQ(menu->dataList(), rows);
    EXPECT_EQ(rows->size(), 1000u);
    EXPECT_EQ(list->ScrollPosition(), 50) << "no second reload to the top";
    EXPECT_EQ(list->GetCellViewAtDataIndex(0), first);
}

// Row 3 is tapped although the only configured scene has number 2, so a row that passed on its own
// index would not open the demo.
TEST_F(TemplateLevels, AnyTappedRowEntersSceneTwo) {
    platform::UiTestDriver ui(engine);
    auto* row = list->GetCellViewAtDataIndex(3);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(ui.Tap("TemplateLevels/Canvas/LevelMenu/Levels/Content/Cell 3")) << ui.lastError();
    // Gives the tap's scene change two frames to take effect before the scene is looked up.
    ui.Step(2);
    EXPECT_NE(engine.GetSceneByName("TemplateMvcDemo"), nullptr)
        << testing::PrintToString(log.Lines(platform::LogLevel::Error)) << ui.lastError();
}

TEST_F(TemplateLevels, OnlyTheNotificationEventShowsTheQuickNotification) {
    auto* queue = platform::UiTestDriver(engine).Find("TemplateLevels/Canvas/Notifications")->GetComponent<platform::UiNotificationQueue>();
    // These events come before the tap, so the queue is known to be empty and the one notification
    // found later must be the button's.
    for (const std::string event : {"", "M_ShopPopup", "notification"}) {
        platform::UiManager::SendGameEvent(event);
        EXPECT_TRUE(queue->notifications().empty()) << event;
    }
    platform::UiTestDriver ui(engine);
    EXPECT_TRUE(ui.Tap("TemplateLevels/Canvas/MainMenu/NotificationButton")) << ui.lastError();
    ASSERT_EQ(queue->notifications().size(), 1u);
    EXPECT_EQ(queue->notifications().front().message, "Quick notification \n 5 seconds lifetime");
    EXPECT_EQ(queue->notifications().front().title, "");
    EXPECT_TRUE(ui.IsVisible("TemplateLevels/Canvas/Notifications/Notification"));
    EXPECT_EQ(ui.Text("TemplateLevels/Canvas/Notifications/Notification/Message"),
              "Quick notification \n 5 seconds lifetime");
    // Brackets the five-second lifetime: at 4.9 s the notification is still queued, and 0.2 s more
    // makes 5.1 s, when both the queue entry and its visible object must be gone.
    ui.RunSeconds(4.9);
    EXPECT_EQ(queue->notifications().size(), 1u);
    ui.RunSeconds(0.2);
    EXPECT_TRUE(queue->notifications().empty());
    EXPECT_FALSE(ui.IsVisible("TemplateLevels/Canvas/Notifications/Notification"));
}

}  // namespace
}  // namespace devtools
