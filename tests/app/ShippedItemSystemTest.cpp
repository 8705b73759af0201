// The item system as the shipped game binds it: the game starts on its
// shipped scenes against orchard-server and registers (the server gives the
// new account its first items, inventories and hero); the start-up scene's
// installers bind the item system, the character factory and the item calls,
// and its warehouse task builds the account's items, inventories and hero.
// The item system then crafts and moves items the server confirms, with no
// restart, and the hero's maximum hit points follow its equipment.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedGame.h"
#include "data/IWarehouse.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "modules/characters/Character.h"
#include "modules/items/ItemSystem.h"
#include "server/account/UserModel.h"
#include "server/engine/WebCallJsonEngine.h"
#include "server/protocol/ErrorCodes.h"

namespace {

using apptest::GameStart;

class ShippedItemSystemTest : public apptest::ShippedGameTest {
public:
    void OnSyncError(const kernel::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); }

protected:
    std::vector<int> syncErrors;
};

TEST_F(ShippedItemSystemTest, TheShippedGamesItemSystemCraftsAndMovesWhatTheServerConfirms) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    auto& c = start.boot().container();
    auto bus = c.Resolve<kernel::IMessageBusGlobalSubscriber>();
    bus->SubscribeToGlobalBus<kernel::SyncErrorEvent, &ShippedItemSystemTest::OnSyncError>(this);
    auto itemSystem = c.Resolve<modules::ItemSystem>();
    ASSERT_EQ(itemSystem, c.Resolve<modules::ItemSystem>()) << "one for the game";
    auto inventories = c.Resolve<corebase::IWarehouse<corebase::Inventory>>();
    auto inventory = [&](const std::string& id) { return modules::Inventory::Of(inventories->Find(id)); };

    auto crafting = inventory("CRAFTING");
    ASSERT_TRUE(crafting) << "the start-up scene builds the account's inventories";
    ASSERT_TRUE(crafting->GetItemBySlotPosition(0));
    EXPECT_EQ(crafting->GetItemBySlotPosition(0)->Quantity(), 10);
    auto account = c.Resolve<server::UserModel>("localplayer");
    const int gems = account->ResourceAmount("gems");
    ASSERT_EQ(itemSystem->CraftItem("ITEM_CRAFTING_2", crafting, nullptr, 1), server::ErrorCodes::ItemsNone);
    EXPECT_EQ(account->ResourceAmount("gems"), gems - 1);
    ASSERT_EQ(itemSystem->MoveOrSwap("PLAYERBASE_1", 0, "EQUIPMENT_1", 0), server::ErrorCodes::ItemsNone);
    ASSERT_TRUE(start.StepUntil([&] {
        auto engines = start.engine().FindObjectsOfType<server::WebCallJsonEngine>();
        return RequestsOf("InventoryService/Move") == 1 &&
               std::all_of(engines.begin(), engines.end(), [](auto* e) { return e->IsIdle(); });
    })) << LogTail();
    EXPECT_TRUE(syncErrors.empty());
    EXPECT_EQ(start.SceneName(), "Game") << "no restart";
    EXPECT_EQ(RequestsOf("Item/Craft"), 1);
    EXPECT_EQ(account->ResourceAmount("gems"), gems - 1) << "the reply's account agrees";

    // The hero, built by the start-up task with its equipment inventory, wears
    // the sword once its items are equipped again.
    auto hero = modules::Character::Of(c.Resolve<corebase::IWarehouse<corebase::Character>>()->Find("HERO_1"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->GetStatValue(&modules::StatType::MAX_HP), 100) << "built with an empty equipment";
    EXPECT_EQ(hero->GetInventoryByTemplate("EQUIPMENT"), inventory("EQUIPMENT_1"));
    hero->EquipAllItems();
    EXPECT_EQ(hero->HP->GetCurrentValue(), 100);
    EXPECT_EQ(hero->GetStatValue(&modules::StatType::MAX_HP), 120);
    bus->UnSubscribeFromGlobalBus<kernel::SyncErrorEvent, &ShippedItemSystemTest::OnSyncError>(this);
}

}  // namespace
