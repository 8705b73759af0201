// The item system against orchard-server on loopback, through the call engine
// and libcurl: a fresh account's items and inventories as the registration
// gives them, crafted, improved, moved, swapped and removed locally and
// confirmed by the server (the next login answers the same records), and
// SyncErrorEvent when the server refuses a call or answers a state other
// than the local one.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CallTestSupport.h"
#include "ItemWarehousesFill.h"
#include "LocalServerFixture.h"
#include "RecordingAnalytics.h"
#include "data/GameDynamicModel.h"
#include "data/GameStaticModel.h"
#include "data/Warehouses.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "modules/characters/CharacterInstallers.h"
#include "modules/items/ItemInstallers.h"
#include "modules/items/ItemSystem.h"
#include "platform/assets/Content.h"
#include "platform/assets/TextResources.h"
#include "platform/device/PreferenceStore.h"
#include "server/calls/ItemCalls.h"
#include "server/protocol/ErrorCodes.h"

using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

using StaticModel = corebase::GameStaticModel<>;
using DynamicModel = corebase::GameDynamicModel<>;

// SetUp registers an account and loads the reply into the local models, so client and server start
// from the same records. The tests then change the local side through itemSystem, call Settle to
// let the server answer, and check syncErrors or the records of a new login.
class ItemFlowTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.output();
        Step();  // the engine starts its send loop
        auto gameData = platform::Content::ReadText(testsupport::ContentRoot(), "gamedata/GameData.json");
        ASSERT_TRUE(gameData);
        // The server was started on this same content root, so both sides work from one set of
        // game data.
        ASSERT_TRUE(rig.json->PopulateTree(ordered_json::parse(*gameData)["gameData"], *staticModel));
        ordered_json body = RegisterAccount();
        ASSERT_EQ(body.value("result", 0), 1) << body.dump();
        // The reply has two halves: "player" fills the account and "dynamicData" the items and
        // inventories. Both are loaded before anything below reads the models.
        ASSERT_TRUE(rig.json->PopulateTree(body["player"], *account));
        ASSERT_TRUE(rig.json->PopulateTree(body["dynamicData"], *dynamicModel));

        auto& c = *container;
        // rig.callEngine is a plain pointer, so the container gets a shared_ptr with an empty
        // deleter and never frees the engine's object.
        c.BindInstance<server::IWebCallEngine>(
            std::shared_ptr<server::IWebCallEngine>(rig.callEngine, [](server::IWebCallEngine*) {}));
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(rig.bus);
        c.BindInstance(settings);
        c.BindInstance(rig.clock);
        c.BindInstance(account, "localplayer");
        // dynamicModel is bound twice, here as a JSON reference and below as IGameDynamicModel.
        // Both names lead to the one object, so a change made through either is seen by the tests.
        c.BindInstance(std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(dynamicModel)),
                       "dynamicData");
        c.BindInstance<corebase::IGameStaticModel>(staticModel);
        c.BindInstance<corebase::IGameDynamicModel>(dynamicModel, "localplayer");
        c.BindInstance<corebase::IWarehouse<corebase::Item>>(items);
        c.BindInstance<corebase::IWarehouse<corebase::Inventory>>(inventories);
        modules::DIItemInstaller().InstallBindings(c);
        modules::DIItemServiceInstaller().InstallBindings(c);
        modules::DIInventoryServiceInstaller().InstallBindings(c);
        // This takes the container and the models, so it comes after the bindings and the
        // registration, and before the item system is resolved.
        FillWarehouses();
        itemSystem = c.Resolve<modules::ItemSystem>();
        rig.bus->SubscribeToGlobalBus<kernel::SyncErrorEvent, &ItemFlowTest::OnSyncError>(this);
    }
    void TearDown() override {
        // The bus was given a bare this, so the handler has to come off before the fixture is
        // destroyed. GoogleTest runs TearDown even when an ASSERT has ended SetUp early, in which
        // case there was no subscription yet.
        rig.bus->UnSubscribeFromGlobalBus<kernel::SyncErrorEvent, &ItemFlowTest::OnSyncError>(this);
    }
    // Codes are collected in order of arrival and never cleared, so a test with two failures
    // expects both in the list.
    void OnSyncError(const kernel::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); }

    void FillWarehouses() {
        testsupport::FillItemWarehouses(*container, *staticModel, dynamicModel, items, *inventories);
    }
    // Steps until every call sent has been answered.
    void Settle() {
        // Being idle means that the replies have been handled too, so callbacks and sync errors
        // can be checked afterwards. A timeout is recorded as a failure but does not end the test.
        EXPECT_TRUE(testsupport::StepUntil(
            engine, [&] { return rig.callEngine->IsIdle(); }, [&] { transport.WaitForActivity(20); }, 30));
    }
    // The account's records as the next login answers them.
    ordered_json Login() {
        // Logs in with the id that the registration stored in account. The answer comes straight
        // from the server and is not loaded into the local models, so the two can be compared.
        auto login =
            ordered_json::parse(Call("User/Login", ordered_json{{"id_user", account->id_user}}.dump()).body);
        return login["dynamicData"];
    }
    std::shared_ptr<modules::Inventory> Inventory(const std::string& id) {
        // An unknown id gives null, which the removal test relies on through Item. Comparing two
        // results compares pointers, not contents.
        return modules::Inventory::Of(inventories->Find(id));
    }
    std::shared_ptr<modules::Item> Item(const std::string& id) { return modules::Item::Of(items->Find(id)); }
    // The local slots of an inventory as the server writes them.
    std::string LocalSlots(const std::string& id) {
        // Callers compare the dumped text, so the order of keys and slots counts. ordered_json
        // keeps insertion order, giving entries such as {"position":0,"itemId":"SWORD_1"}; writing
        // itemId first would break the comparisons.
        ordered_json slots = ordered_json::array();
        for (const auto& slot : dynamicModel->GetInventory(id)->GetSlots())
            slots.push_back({{"position", slot.position}, {"itemId", slot.itemId}});
        return slots.dump();
    }

    // Members are built in the order they are declared, and that order matters here: rig takes
    // this pointer, the two models take rig.json, and the inventory warehouse takes items. The
    // empty deleter leaves transport to the base fixture.
    std::shared_ptr<platform::IHttpTransport> sharedTransport{&transport, [](platform::IHttpTransport*) {}};
    testsupport::CallEngineRig rig{engine, sharedTransport, settings};
    std::shared_ptr<kernel::DiContainer> container = std::make_shared<kernel::DiContainer>();
    std::shared_ptr<server::UserModel> account = std::make_shared<server::UserModel>();
    std::shared_ptr<StaticModel> staticModel = std::make_shared<StaticModel>(
        corebase::GameStaticModelServices{rig.json, std::make_shared<platform::MemoryPreferenceStore>(),
                                          std::make_shared<platform::MemoryTextResources>(),
                                          std::make_shared<testsupport::RecordingAnalytics>()});
    std::shared_ptr<DynamicModel> dynamicModel = std::make_shared<DynamicModel>(rig.json);
    std::shared_ptr<corebase::ItemWarehouse> items = std::make_shared<corebase::ItemWarehouse>();
    std::shared_ptr<corebase::InventoryWarehouse> inventories =
        std::make_shared<corebase::InventoryWarehouse>(items);
    std::shared_ptr<modules::ItemSystem> itemSystem;
    std::vector<int> syncErrors;
};

}  // namespace

TEST_F(ItemFlowTest, ANewAccountHoldsTheNewAccountItems) {
    auto crafting = Inventory("CRAFTING");
    ASSERT_TRUE(crafting);
    EXPECT_EQ(crafting->GetItemBySlotPosition(0)->TemplateId(), "ITEM_CRAFTING_1");
    EXPECT_EQ(crafting->GetItemBySlotPosition(0)->Quantity(), 10);
    auto base = Inventory("PLAYERBASE_1");
    ASSERT_TRUE(base);
    EXPECT_EQ(base->GetItems().size(), 3u);
    EXPECT_TRUE(Inventory("EQUIPMENT_1")->IsOwnerAffected());
    EXPECT_EQ(Item("SWORD_1")->Modifiers().size(), 1u);
}

TEST_F(ItemFlowTest, ACraftAppliedLocallyIsTheOneTheServerKeeps) {
    auto crafting = Inventory("CRAFTING");
    std::vector<bool> finished;
    ASSERT_EQ(itemSystem->CraftItem(
                  "ITEM_CRAFTING_2", crafting, [&](bool ok) { finished.push_back(ok); }, 1),
              ErrorCodes::ItemsNone);
    EXPECT_EQ(account->ResourceAmount("gems"), 19);  // before any reply
    // 8 materials remain after the craft and 6 after the improvement further down, so the
    // improvement takes 2.
    EXPECT_EQ(Item("CRAFTING_MATERIAL_1")->Quantity(), 8);
    // Slot 0 already holds an item, so the crafted one is found in slot 1.
    auto crafted = crafting->GetItemBySlotPosition(1);
    ASSERT_TRUE(crafted);
    Settle();
    EXPECT_EQ(finished, (std::vector<bool>{true}));
    EXPECT_TRUE(syncErrors.empty());
    // The same amount as before the reply shows that the price was not taken a second time when
    // the server's account came in.
    EXPECT_EQ(account->ResourceAmount("gems"), 19);  // the reply's account agrees

    ASSERT_EQ(itemSystem->ImproveItem(crafted->Id(), crafting, nullptr), ErrorCodes::ItemsNone);
    EXPECT_EQ(crafted->Level(), 2);
    Settle();
    EXPECT_TRUE(syncErrors.empty());

    ordered_json kept = Login();
    EXPECT_EQ(kept["items"][crafted->Id()]["templateId"], "ITEM_CRAFTING_2");
    EXPECT_EQ(kept["items"][crafted->Id()]["level"], 1);  // shown as level 2
    EXPECT_EQ(kept["items"]["CRAFTING_MATERIAL_1"]["quantity"], 6);
    // Comparing the text of the slots covers their positions, item ids and order at once.
    EXPECT_EQ(kept["inventories"]["CRAFTING"]["slots"].dump(), LocalSlots("CRAFTING"));
    EXPECT_EQ(Item("CRAFTING_MATERIAL_1")->Quantity(), 6);
}

TEST_F(ItemFlowTest, MovesSwapsAndRemovalsAreConfirmedByTheServer) {
    // The target is another inventory, so this goes out as a Move. The next call stays within
    // PLAYERBASE_1 and goes out as a Swap, as the request counts at the end confirm.
    ASSERT_EQ(itemSystem->MoveOrSwap("PLAYERBASE_1", 0, "EQUIPMENT_1", 2), ErrorCodes::ItemsNone);
    EXPECT_EQ(Inventory("EQUIPMENT_1")->GetItemBySlotPosition(2), Item("SWORD_1"));
    Settle();
    ASSERT_EQ(itemSystem->MoveOrSwap("PLAYERBASE_1", 1, "PLAYERBASE_1", 3), ErrorCodes::ItemsNone);
    EXPECT_EQ(Inventory("PLAYERBASE_1")->GetItemBySlotPosition(3), Item("SHIELD_1"));
    Settle();
    ASSERT_EQ(itemSystem->Remove("PLAYERBASE_1", 2, 1), ErrorCodes::ItemsNone);
    // One potion of 3 is gone. Removing the other 2 below takes the item itself away, locally and
    // in the server's records.
    EXPECT_EQ(Item("POTION_1")->Quantity(), 2);
    Settle();
    EXPECT_TRUE(syncErrors.empty());
    ASSERT_EQ(itemSystem->Remove("PLAYERBASE_1", 2, 2), ErrorCodes::ItemsNone);  // the rest of the potions
    EXPECT_EQ(Item("POTION_1"), nullptr);
    Settle();
    EXPECT_TRUE(syncErrors.empty());

    ordered_json kept = Login();
    for (const char* id : {"PLAYERBASE_1", "EQUIPMENT_1"})
        EXPECT_EQ(kept["inventories"][id]["slots"].dump(), LocalSlots(id)) << id;
    EXPECT_FALSE(kept["items"].contains("POTION_1"));
    EXPECT_EQ(kept["items"]["SWORD_1"]["inventory"], "EQUIPMENT_1");

    // The client sends these paths with their leading slash; the server counts them without.
    ordered_json requests = Requests();
    EXPECT_EQ(requests.value("InventoryService/Move", 0), 1);
    EXPECT_EQ(requests.value("InventoryService/Swap", 0), 1);
    EXPECT_EQ(requests.value("InventoryService/Remove", 0), 2);
}

TEST_F(ItemFlowTest, AReplyOtherThanTheLocalChangeIsASyncError) {
    // The local state loses the shield in slot 1; the server still has it there.
    Inventory("PLAYERBASE_1")->SetOrRemoveSlot(1, "");
    // Locally the sword goes from slot 0 into the emptied slot 1. On the server it trades places
    // with the shield, so the two results differ although the call succeeds.
    ASSERT_EQ(itemSystem->Swap("PLAYERBASE_1", 0, 1), ErrorCodes::ItemsNone);
    Settle();
    // The server refused nothing, so the event carries the code None; the difference in state
    // alone raised it.
    EXPECT_EQ(syncErrors, (std::vector<int>{ErrorCodes::None}));
    EXPECT_EQ(Inventory("PLAYERBASE_1")->GetItemBySlotPosition(0), Item("SHIELD_1"));  // the server's state
}

TEST_F(ItemFlowTest, AServerRefusalIsASyncErrorWithItsCode) {
    // The local state believes in more potions than the server holds.
    Item("POTION_1")->SetQuantity(5);
    // 4 fits the local 5, so the local check passes and the call is sent, but the server holds
    // only 3 and refuses.
    ASSERT_EQ(itemSystem->Remove("PLAYERBASE_1", 2, 4), ErrorCodes::ItemsNone);
    Settle();
    EXPECT_EQ(syncErrors, (std::vector<int>{ErrorCodes::ItemsNoQuantity}));

    // The fault replaces the server's answer to the craft, so the refusal does not depend on what
    // the account holds.
    SetFault({{"kind", "reply"}, {"path", "Item/Craft"}, {"result", "2"}, {"errorCode", "353"}});
    std::vector<bool> finished;
    // The return value covers only the local check, which passes. The refusal arrives later,
    // through the callback and the event.
    ASSERT_EQ(itemSystem->CraftItem(
                  "ITEM_CRAFTING_2", Inventory("CRAFTING"), [&](bool ok) { finished.push_back(ok); }, 1),
              ErrorCodes::ItemsNone);
    Settle();
    // The first code is still in the list from the refused removal above.
    EXPECT_EQ(syncErrors, (std::vector<int>{ErrorCodes::ItemsNoQuantity, 353}));
    EXPECT_EQ(finished, (std::vector<bool>{false}));
}

TEST_F(ItemFlowTest, TheServerTakesEveryItemPathWithOrWithoutItsLeadingSlash) {
    const std::string session = settings->session();
    // The calls build on each other and must keep this order: X1 is crafted into slot 1 of
    // CRAFTING, improved, swapped into slot 2, moved to slot 5 of PLAYERBASE_1 and removed there.
    // Call strips one slash, so "//Item/Craft" still reaches the server with a leading slash,
    // while "ItemService/ImproveItem" arrives without one.
    const std::pair<const char*, ordered_json> calls[] = {
        {"//Item/Craft",
         {{"session", session},
          {"Time", "1"},
          {"item", "ITEM_CRAFTING_2"},
          {"dynamic_id", "X1"},
          {"quantity", 1},
          {"craft_inventory", "CRAFTING"}}},
        {"ItemService/ImproveItem", {{"session", session}, {"Time", "1"}, {"Id", "X1"}}},
        {"InventoryService/Swap",
         {{"session", session},
          {"dynamicInventoryId", "CRAFTING"},
          {"time", "1"},
          {"sourceSlotId", "1"},
          {"targetSlotId", "2"}}},
        {"//InventoryService/Move",
         {{"session", session},
          {"dynamicInventoryId", "CRAFTING"},
          {"time", "1"},
          {"sourceSlotId", "2"},
          {"targetInventoryId", "PLAYERBASE_1"},
          {"targetSlotId", "5"}}},
        {"InventoryService/Remove",
         {{"session", session},
          {"dynamicInventoryId", "PLAYERBASE_1"},
          {"time", "1"},
          {"dynamicItemId", "X1"},
          {"quantity", "1"}}},
        {"CharacterService/EvolveCharacter", {{"session", session}, {"time", "1"}, {"id", "HERO_1"}}},
    };
    std::vector<int> codes;
    for (const auto& [path, parameters] : calls) {
        auto reply = ordered_json::parse(Call(path, parameters.dump()).body, nullptr, false);
        // Success becomes 0. A failure without an error code becomes -1, so it can't pass for a
        // success.
        codes.push_back(reply.value("result", 0) == 1 ? 0 : reply.value("errorCode", -1));
    }
    // The hero of a new account is at level 0: it needs its maximum level to evolve.
    EXPECT_EQ(codes, (std::vector<int>{0, 0, 0, 0, 0, ErrorCodes::CharacterMaxLevelNeeded}));
}

TEST_F(ItemFlowTest, TheEvolveCallCarriesTheCharacterAndTheTime) {
    // SetUp installs only the item and inventory services, so the character calls have to be bound
    // here before the resolve.
    modules::DICharacterServiceInstaller().InstallBindings(*container);
    auto call = container->Resolve<server::CallCharacterEvolve>();
    call->Set("Time", rig.clock->GetServerTimestamp()).Set("Id", "HERO_1");
    // Stays at -1 if neither callback runs, which tells a call that was never answered from one
    // that succeeded with 0.
    int code = -1;
    call->Call([&](server::CallBase&) { code = 0; }, [&](server::CallBase& c) { code = c.errorCode; });
    Settle();
    // The same refusal as for the hand-written call in the previous test, here reached through the
    // call class and its Time and Id parameters.
    EXPECT_EQ(code, ErrorCodes::CharacterMaxLevelNeeded);
}
