// The template game's screens entered beside the running farm game as its
// secondary scenes, on the account orchard-server makes: the inventory screen
// shows the player's base inventory (a sword, a shield, three potions) and
// empty equipment, and moves, swaps and removes items through the item
// system, which the server confirms.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "devtools/template/InventoryScreen.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "modules/inventories/Inventory.h"
#include "modules/items/Item.h"
#include "modules/items/ItemSystem.h"
#include "platform/testing/UiTestDriver.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiScrollList.h"
#include "server/engine/WebCallJsonEngine.h"
#include "server/protocol/ErrorCodes.h"

namespace {

using apptest::GameStart;
using devtools::InventoryItemWidget;
using devtools::InventorySlotWidget;
using devtools::InventoryWidget;

std::string PathOf(const platform::GameObject* o) {
    std::string path;
    for (; o; o = o->parent()) path = o->name() + (path.empty() ? "" : "/" + path);
    return path;
}

class ShippedTemplateScreensTest : public apptest::ShippedGameTest {
public:
    void OnSyncError(const kernel::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); }

protected:
    // The farm game reached, then the template scene of that id entered beside it.
    bool Enter(GameStart& start, int sceneId, const std::string& rootName) {
        if (!start.Start() || !start.ReachGame()) return false;
        auto bus = start.boot().container().Resolve<kernel::IMessageBusGlobalSubscriber>();
        bus->SubscribeToGlobalBus<kernel::SyncErrorEvent, &ShippedTemplateScreensTest::OnSyncError>(this);
        unsubscribe = [bus, this] {
            bus->UnSubscribeFromGlobalBus<kernel::SyncErrorEvent, &ShippedTemplateScreensTest::OnSyncError>(this);
        };
        kernel::Kernel::instance()->EnterScene(sceneId, nullptr);
        bool in = start.StepUntil([&] { return start.engine().Find(rootName) != nullptr; });
        start.Step(0.2);
        return in;
    }
    void TearDown() override {
        if (unsubscribe) unsubscribe();
        ShippedGameTest::TearDown();
    }
    bool Settled(GameStart& start) {
        return start.StepUntil([&] {
            auto engines = start.engine().FindObjectsOfType<server::WebCallJsonEngine>();
            return std::all_of(engines.begin(), engines.end(), [](auto* e) { return e->IsIdle(); });
        });
    }
    static InventoryWidget* Grid(GameStart& start, const std::string& name) {
        return platform::UiTestDriver(start.engine()).Find("TemplateInventory/Canvas/InventoryMenu/" + name)->GetComponent<InventoryWidget>();
    }
    static InventorySlotWidget* SlotOf(InventoryWidget* grid, int position) {
        return (*grid->slotWidgets)[position].Get();
    }
    static std::string ItemAt(InventoryWidget* grid, int position) {
        auto* widget = SlotOf(grid, position)->itemWidget.Get();
        return widget && widget->item ? widget->item->Id() : std::string();
    }
    // Press on the item of the slot, drag it to the object and let go there.
    static void Drag(platform::UiTestDriver& ui, InventoryWidget* grid, int position, const std::string& to) {
        const std::string from = PathOf(SlotOf(grid, position)->itemWidget->gameObject());
        EXPECT_TRUE(ui.Press(from)) << ui.lastError();
        ui.MoveTo(to);
        ui.Release(to);
    }

    std::vector<int> syncErrors;
    std::function<void()> unsubscribe;
};

TEST_F(ShippedTemplateScreensTest, EachTemplateScreenEntersBesideTheGameWithoutErrors) {
    platform::CapturingLogSink errors;
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(Enter(start, 3, "TemplateLevels")) << LogTail();
    platform::UiTestDriver ui(start.engine());
    // A row enters scene 2, the map, which the game has loaded already: no second copy comes.
    auto* levels = ui.Find("TemplateLevels/Canvas/LevelMenu/Levels")->GetComponent<platform::UiScrollList>();
    ASSERT_EQ(levels->NumberOfCells(), 1000);
    ASSERT_FALSE(levels->VisibleCells().empty());
    EXPECT_TRUE(ui.Tap(PathOf(levels->VisibleCells().front()->gameObject()))) << ui.lastError();
    start.Step(0.5);
    int maps = 0;
    for (auto* scene : start.engine().LoadedScenes()) maps += scene->name() == "Map" ? 1 : 0;
    EXPECT_EQ(maps, 1);
    kernel::Kernel::instance()->EnterScene(4, nullptr);
    kernel::Kernel::instance()->EnterScene(5, nullptr);
    ASSERT_TRUE(start.StepUntil([&] { return start.engine().Find("TemplateInventory") != nullptr; })) << LogTail();
    start.Step(0.5);
    EXPECT_NE(start.engine().Find("TemplateCityBuilding"), nullptr);
    EXPECT_EQ(start.SceneName(), "Game") << "the game's scene stays the current one";
    EXPECT_EQ(ui.Text("TemplateCityBuilding/Canvas/CityBuildingMenu/Stats"),
              "NO BUILDING SELECTED");
    EXPECT_EQ(errors.Lines(platform::LogLevel::Error), std::vector<std::string>{});
}

TEST_F(ShippedTemplateScreensTest, TheInventoryScreenShowsMovesSwapsAndRemovesThroughTheItemSystem) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(Enter(start, 5, "TemplateInventory")) << LogTail();
    platform::UiTestDriver ui(start.engine());
    auto* base = Grid(start, "Base");
    auto* equipment = Grid(start, "Equipment");
    ASSERT_TRUE(base->slotWidgets && equipment->slotWidgets);
    ASSERT_EQ(base->slotWidgets->size(), 8u) << "the base inventory's size at level 0";
    ASSERT_EQ(equipment->slotWidgets->size(), 4u);
    EXPECT_EQ(ItemAt(base, 0), "SWORD_1");
    EXPECT_EQ(ItemAt(base, 1), "SHIELD_1");
    EXPECT_EQ(ItemAt(base, 2), "POTION_1");
    EXPECT_EQ(ui.Text(PathOf(SlotOf(base, 2)->itemWidget->gameObject()) + "/Quantity"), "3");
    for (int p = 3; p < 8; ++p) EXPECT_EQ(SlotOf(base, p)->itemWidget.Get(), nullptr);
    const std::string equipmentSlot0 = PathOf(SlotOf(equipment, 0)->gameObject());
    const std::string equipmentSlot1 = PathOf(SlotOf(equipment, 1)->gameObject());

    // A tap shows the item's details; the next press anywhere hides them.
    EXPECT_TRUE(ui.Tap(PathOf(SlotOf(base, 0)->itemWidget->gameObject()))) << ui.lastError();
    const std::string info = "TemplateInventory/Canvas/InventoryMenu/ItemInfo";
    EXPECT_TRUE(ui.IsVisible(info));
    EXPECT_EQ(ui.Text(info + "/Name"), "SWORD_1") << "the instance id, not the template's";
    EXPECT_EQ(ui.Text(info + "/Type"), "ITEM");
    EXPECT_EQ(ui.Text(info + "/Categories"), "WEAPON, ONE_HAND, EQUIPPABLE");
    ui.Press("TemplateInventory/Canvas/InventoryMenu/Remove");
    ui.Release("TemplateInventory/Canvas/InventoryMenu/Remove");
    EXPECT_FALSE(ui.IsVisible(info));

    // The shield cannot go in the weapon slot, nor the sword on its own slot: they snap back.
    Drag(ui, base, 1, equipmentSlot0);
    EXPECT_EQ(ItemAt(base, 1), "SHIELD_1");
    EXPECT_EQ(SlotOf(base, 1)->itemWidget->gameObject()->parent(), SlotOf(base, 1)->gameObject());
    EXPECT_EQ(SlotOf(equipment, 0)->itemWidget.Get(), nullptr);
    Drag(ui, base, 0, PathOf(SlotOf(base, 0)->gameObject()));
    EXPECT_EQ(ItemAt(base, 0), "SWORD_1");

    // The sword moves to the empty weapon slot of the equipment; the shield to the shield slot.
    Drag(ui, base, 0, equipmentSlot0);
    EXPECT_EQ(ItemAt(equipment, 0), "SWORD_1");
    EXPECT_EQ(SlotOf(base, 0)->itemWidget.Get(), nullptr);
    Drag(ui, base, 1, equipmentSlot1);
    EXPECT_EQ(ItemAt(equipment, 1), "SHIELD_1");
    // Within one inventory a drop on an empty slot swaps the two positions.
    Drag(ui, base, 2, PathOf(SlotOf(base, 5)->gameObject()));
    EXPECT_EQ(ItemAt(base, 5), "POTION_1");
    EXPECT_EQ(SlotOf(base, 2)->itemWidget.Get(), nullptr);
    // The moved widget can be dragged again from where it is now: back to the base.
    Drag(ui, equipment, 0, PathOf(SlotOf(base, 3)->gameObject()));
    EXPECT_EQ(ItemAt(base, 3), "SWORD_1");
    ASSERT_TRUE(Settled(start)) << LogTail();
    EXPECT_EQ(equipment->inventory->GetItemBySlotPosition(1)->Id(), "SHIELD_1");
    EXPECT_EQ(base->inventory->GetItemBySlotPosition(3)->Id(), "SWORD_1");
    EXPECT_EQ(base->inventory->GetItemBySlotPosition(5)->Id(), "POTION_1");

    // Dropped on the removal area the potions go.
    Drag(ui, base, 5, "TemplateInventory/Canvas/InventoryMenu/Remove");
    EXPECT_EQ(SlotOf(base, 5)->itemWidget.Get(), nullptr);
    EXPECT_EQ(base->inventory->GetItemBySlotPosition(5), nullptr);
    ASSERT_TRUE(Settled(start)) << LogTail();
    start.Step(0.5);
    EXPECT_TRUE(syncErrors.empty()) << "the server agrees with every change";
    EXPECT_EQ(start.SceneName(), "Game");
}

TEST_F(ShippedTemplateScreensTest, ARefusedRemovalOrMoveSnapsTheItemBackAndLogsTheCode) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(Enter(start, 5, "TemplateInventory")) << LogTail();
    platform::UiTestDriver ui(start.engine());
    auto* base = Grid(start, "Base");
    auto* equipment = Grid(start, "Equipment");
    // The shield leaves the inventory behind the screen's back: the screen still shows it.
    ASSERT_EQ(base->itemSystem->Remove(base->InventoryId(), 1, 1), server::ErrorCodes::ItemsNone);
    ASSERT_EQ(ItemAt(base, 1), "SHIELD_1");
    platform::CapturingLogSink errors;
    Drag(ui, base, 1, "TemplateInventory/Canvas/InventoryMenu/Remove");
    ASSERT_NE(SlotOf(base, 1)->itemWidget.Get(), nullptr) << "a refused removal keeps the widget";
    EXPECT_EQ(SlotOf(base, 1)->itemWidget->gameObject()->parent(), SlotOf(base, 1)->gameObject());
    Drag(ui, base, 1, PathOf(SlotOf(equipment, 1)->gameObject()));
    EXPECT_EQ(SlotOf(equipment, 1)->itemWidget.Get(), nullptr);
    EXPECT_EQ(ItemAt(base, 1), "SHIELD_1");
    const std::string code = "errorCode: " + std::to_string(server::ErrorCodes::InventoryInvalidSlot);
    EXPECT_EQ(errors.Lines(platform::LogLevel::Error), (std::vector<std::string>{code, code}));
    // A refresh shows the inventory as the item system has it.
    base->Refresh();
    EXPECT_EQ(SlotOf(base, 1)->itemWidget.Get(), nullptr);
    EXPECT_EQ(ItemAt(base, 0), "SWORD_1");
}

}  // namespace
