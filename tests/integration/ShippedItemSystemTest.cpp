// The item system as the shipped game binds it at its composition root: the
// game starts on its shipped scenes against orchard-server, registers (the
// server gives the new account its first items, inventories and hero), the
// start-up scene's warehouse task builds the items, inventories and the hero,
// and the item system, built with the game's own containers, call engine and
// clock, crafts and moves items the server confirms, while the hero's
// maximum hit points follow its equipment.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameBoot.h"
#include "LocalServerFixture.h"
#include "data/IGameDynamicModel.h"
#include "data/IGameStaticModel.h"
#include "game/GameController.h"
#include "game/save/CommonSaveModel.h"
#include "kernel/Kernel.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "modules/characters/Character.h"
#include "modules/items/ItemSystem.h"
#include "platform/text/Localization.h"
#include "platform/text/TestLocalization.h"
#include "server/account/UserModel.h"
#include "server/engine/WebCallJsonEngine.h"
#include "server/protocol/ErrorCodes.h"

namespace {

constexpr float kFrame = 1.0f / 60;

class ShippedItemSystemTest : public testsupport::LocalServerFixture {
protected:
    // The server signs with the secret the game ships with.
    ShippedItemSystemTest() : LocalServerFixture(ShippedSecret()) {}
    ~ShippedItemSystemTest() override { quorvanta::CommonSaveModel::Clear(); }
    static testsupport::LocalServer::Options ShippedSecret() {
        testsupport::LocalServer::Options options;
        options.secret.clear();
        return options;
    }
    static orchard::GameBoot::Options Options(const std::string& serverUrl, const std::string& dataDir) {
        orchard::GameBoot::Options o;
        o.serverAddress = serverUrl;
        o.storageAddress = serverUrl + "storage/";
        o.dataDir = dataDir;
        return o;
    }
    void SetUp() override { ASSERT_TRUE(server.running()) << server.output(); }

    bool ReachGame() {
        for (int f = 0; f < 30 / kFrame; ++f) {
            auto controllers = game.FindObjectsOfType<quorvanta::GameController>();
            if (!controllers.empty() && controllers.front()->isEnabled) return true;
            boot.StepFixed(kFrame);
        }
        return false;
    }
    // Frames until the game's call engines have no call open.
    void Settle() {
        for (int f = 0; f < 600; ++f) {
            auto engines = game.FindObjectsOfType<server::WebCallJsonEngine>();
            if (std::all_of(engines.begin(), engines.end(), [](auto* e) { return e->IsIdle(); })) return;
            boot.StepFixed(kFrame);
        }
        ADD_FAILURE() << "calls still open";
    }
    std::shared_ptr<modules::Inventory> Inventory(const std::string& id) {
        return modules::Inventory::Of(
            boot.container().Resolve<corebase::IWarehouse<corebase::Inventory>>()->Find(id));
    }
public:
    void OnSyncError(const kernel::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); }

protected:
    testsupport::TempContent device;
    platform::Engine game{testsupport::ContentRoot()};
    platform::TestLocalization localization;
    platform::LocalizationService::Scope useLocalization{localization};
    orchard::GameBoot boot{game, Options(server.baseUrl(), device.root() + "/data")};
    std::vector<int> syncErrors;
};

}  // namespace

TEST_F(ShippedItemSystemTest, TheShippedGamesItemSystemCraftsAndMovesWhatTheServerConfirms) {
    ASSERT_TRUE(boot.Start());
    ASSERT_TRUE(ReachGame());
    auto& c = boot.container();
    auto bus = c.Resolve<kernel::IMessageBusGlobalSubscriber>();
    bus->SubscribeToGlobalBus<kernel::SyncErrorEvent, &ShippedItemSystemTest::OnSyncError>(this);
    auto itemSystem = c.Resolve<modules::ItemSystem>();
    ASSERT_EQ(itemSystem, c.Resolve<modules::ItemSystem>()) << "one for the game";

    auto crafting = Inventory("CRAFTING");
    ASSERT_TRUE(crafting) << "the start-up scene builds the account's inventories";
    ASSERT_TRUE(crafting->GetItemBySlotPosition(0));
    EXPECT_EQ(crafting->GetItemBySlotPosition(0)->Quantity(), 10);
    const int gems = c.Resolve<server::UserModel>("localplayer")->ResourceAmount("gems");
    ASSERT_EQ(itemSystem->CraftItem("ITEM_CRAFTING_2", crafting, nullptr, 1), server::ErrorCodes::ItemsNone);
    EXPECT_EQ(c.Resolve<server::UserModel>("localplayer")->ResourceAmount("gems"), gems - 1);
    ASSERT_EQ(itemSystem->MoveOrSwap("PLAYERBASE_1", 0, "EQUIPMENT_1", 0), server::ErrorCodes::ItemsNone);
    Settle();
    EXPECT_TRUE(syncErrors.empty());
    EXPECT_EQ(kernel::Kernel::instance()->currentScene()->sceneName, "Game") << "no restart";
    EXPECT_EQ(Requests().value("Item/Craft", 0), 1);
    EXPECT_EQ(Requests().value("InventoryService/Move", 0), 1);

    // The hero, built by the start-up task with its equipment inventory, wears
    // the sword once its items are equipped again.
    auto hero = modules::Character::Of(c.Resolve<corebase::IWarehouse<corebase::Character>>()->Find("HERO_1"));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->GetStatValue(&modules::StatType::MAX_HP), 100) << "built with an empty equipment";
    EXPECT_EQ(hero->GetInventoryByTemplate("EQUIPMENT"), Inventory("EQUIPMENT_1"));
    hero->EquipAllItems();
    EXPECT_EQ(hero->HP->GetCurrentValue(), 100);
    EXPECT_EQ(hero->GetStatValue(&modules::StatType::MAX_HP), 120);
    bus->UnSubscribeFromGlobalBus<kernel::SyncErrorEvent, &ShippedItemSystemTest::OnSyncError>(this);
}
