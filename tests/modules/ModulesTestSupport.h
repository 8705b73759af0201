/*
 * Builds a small game world in memory for a test: two JSON texts, one of templates and one of
 * player state, are read into the static and dynamic models, and the container is bound to these
 * same objects. The installers then add the module services, and the warehouses are filled from
 * the models. A test acts through a resolved system or a warehouse entry, reads the outgoing call
 * with Sent, ends it with Reply, and then looks at the account, the models and syncErrors. No call
 * leaves the process, because the engine keeps calls in a list.
 */
#pragma once
// The items, inventories and characters suites' world: a static container
// with a few templates, a player state read from a reply, the warehouses
// filled from it as the warehouse task fills them, and a container bound as
// the game binds it, with a call engine that keeps the calls it is given.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ItemWarehousesFill.h"
#include "KeptCallsEngine.h"
#include "ModelDocuments.h"
#include "RecordingAnalytics.h"
#include "data/GameDynamicModel.h"
#include "data/GameStaticModel.h"
#include "data/Warehouses.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "kernel/json/JsonModelRef.h"
#include "kernel/json/JsonSystem.h"
#include "modules/characters/CharacterInstallers.h"
#include "modules/inventories/Inventory.h"
#include "modules/items/ItemInstallers.h"
#include "modules/items/ItemSystem.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "platform/time/WallClock.h"
#include "server/CoreServerSettings.h"
#include "server/ServerTimeController.h"
#include "server/account/UserModel.h"
#include "server/calls/CallFactory.h"

namespace modulestest {

// WOOD is a raw material; PLANK takes 2 WOOD and 3 gems; SWORD takes a PLANK
// and a WOOD and 5 gems; HELMET cannot be crafted. BAG has 4, 6, 8 slots of
// any item; EQUIPMENT three slots: a weapon, a head, anything.
inline constexpr const char* kStaticData = R"({"gameData": {
  "items": {
    "WOOD": {"id": "WOOD", "type": "CRAFTING", "is_stackable": true, "stack_size": 99, "categories": ["CRAFTING"],
             "crafting_materials": ["none"], "crafting_amount": [0]},
    "PLANK": {"id": "PLANK", "type": "CRAFTING", "categories": ["CRAFTING"], "crafting_materials": ["WOOD"],
              "crafting_amount": [2], "crafting_currency": "gems", "crafting_cost": 3},
    "SWORD": {"id": "SWORD", "type": "ITEM", "categories": ["WEAPON", "EQUIPPABLE"],
              "crafting_materials": ["PLANK", "WOOD"], "crafting_amount": [1, 1], "crafting_currency": "gems",
              "crafting_cost": 5, "stats_modified": ["MAX_HP"], "stats_modified_values": ["10"]},
    "HELMET": {"id": "HELMET", "type": "ITEM", "categories": ["HEAD", "EQUIPPABLE"],
               "crafting_materials": ["NoNe"], "crafting_amount": [0]}
  },
  "inventories": {
    "BAG": {"id": "BAG", "affect_owner": false, "size": [4, 6, 8], "upgrade_resource": "gems",
            "upgrade_cost": [10, 20], "slot_groups": ["ALL"]},
    "EQUIPMENT": {"id": "EQUIPMENT", "affect_owner": true, "size": [3], "slot_groups": ["WEAPON", "HEAD", "ALL"]}
  },
  "characters": {"HERO": {"id": "HERO", "name": "Hero", "max_level": 10, "hp": [100, 500], "hp_curve": "HP"}},
  "leveling": {"HP": {"id": "HP", "curve": [0, 0.5, 1]}}
}})";

// The bag holds 5 WOOD (slot 0) and a sword (slot 1); the equipment a helmet
// (slot 1) that adds 20 to the maximum hit points.
inline constexpr const char* kPlayerState = R"({"dynamicData": {
  "items": {
    "wood": {"id": "wood", "templateId": "WOOD", "level": 0, "quantity": 5},
    "sword": {"id": "sword", "templateId": "SWORD", "level": 0, "quantity": 1,
              "stats_modified": ["MAX_HP"], "stats_modified_values": ["*0.5"]},
    "helmet": {"id": "helmet", "templateId": "HELMET", "level": 2, "quantity": 1,
               "stats_modified": ["MAX_HP", "", "SPEED"], "stats_modified_values": ["20", "5", "3"]}
  },
  "inventories": {
    "bag": {"id": "bag", "templateId": "BAG", "level": 0,
            "slots": [{"position": 0, "itemId": "wood"}, {"position": 1, "itemId": "sword"}]},
    "equipment": {"id": "equipment", "templateId": "EQUIPMENT", "level": 0,
                  "slots": [{"position": 1, "itemId": "helmet"}]}
  },
  "characters": {"hero": {"id": "hero", "templateId": "HERO", "level": 5, "inventories": ["equipment", "gone"]}}
}})";

using testsupport::DynamicDocument;
using testsupport::DynamicModel;
using testsupport::StaticDocument;
using testsupport::StaticModel;

// The members at the end of the class are built before the constructor body runs, in the order of
// their declaration, so the body can rely on all of them. GoogleTest makes a new fixture for each
// test, so what one test changes does not reach the next.
class ModulesFixture : public ::testing::Test {
protected:
    ModulesFixture() {
        // The document wraps the model, so the JSON is read straight into the object the container
        // hands out later. The checks are EXPECT because GoogleTest's ASSERT macros cannot be used
        // in a constructor; a failed load is reported, but the setup carries on.
        StaticDocument s{staticModel};
        EXPECT_TRUE(json->PopulateObject(kStaticData, s).ok());
        DynamicDocument d{dynamicModel};
        EXPECT_TRUE(json->PopulateObject(kPlayerState, d).ok());

        settings->SetSession("S-1");
        // The same instant as the device clock below, so a call sent before any time passes
        // carries 1700000000 as its time.
        clock->SetServerReferenceTime(1'700'000'000);
        account->id_user = "U1";
        account->SetResources({{"gems", 10}});

        // Everything is bound by shared pointer, so a test that changes a model, the account or a
        // warehouse through the fixture changes what the resolved services see.
        auto& c = *container;
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        c.BindInstance<server::IWebCallEngine>(engine);
        c.BindInstance(settings);
        c.BindInstance(clock);
        c.BindInstance(account, "localplayer");
        c.BindInstance<kernel::IJsonSystem>(json);
        // Refers to the same dynamic model under the name of the JSON section it stands for, the
        // top key of kPlayerState and of the replies that carry records.
        c.BindInstance(std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(dynamicModel)),
                       "dynamicData");
        c.BindInstance<corebase::IGameStaticModel>(staticModel);
        c.BindInstance<corebase::IGameDynamicModel>(dynamicModel, "localplayer");
        c.BindInstance<corebase::IWarehouse<corebase::Item>>(items);
        c.BindInstance<corebase::IWarehouse<corebase::Inventory>>(inventories);
        c.Bind<server::CallFactory>().AsSingle();
        // The installers come after the instances above and before FillWarehouses, which is given
        // the container and needs its bindings in place.
        modules::DIItemInstaller().InstallBindings(c);
        modules::DIItemServiceInstaller().InstallBindings(c);
        modules::DIInventoryServiceInstaller().InstallBindings(c);
        modules::DICharacterInstaller().InstallBindings(c);
        FillWarehouses();
        // Subscribing last keeps errors raised during the setup out of syncErrors, so a test that
        // expects the list to be empty judges only what came afterwards.
        bus->SubscribeToGlobalBus<kernel::SyncErrorEvent, &ModulesFixture::OnSyncError>(this);
    }
    ~ModulesFixture() override {
        // The bus was given a bare pointer to this fixture, so the subscription has to end before
        // the fixture does.
        bus->UnSubscribeFromGlobalBus<kernel::SyncErrorEvent, &ModulesFixture::OnSyncError>(this);
        engine->calls.clear();  // they hold the engine
    }
    void OnSyncError(const kernel::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); }

    void FillWarehouses() {
        testsupport::FillItemWarehouses(*container, *staticModel, dynamicModel, items, *inventories);
    }

    // The command and parameters of the last call sent, without the common
    // ones (and without the session, when asked).
    std::string Sent(bool withSession = true) const {
        if (engine->calls.empty()) return "none";
        // Works on a copy, so taking the common parameters out leaves the kept call as it was
        // sent, and Sent can be asked again. With no call yet the answer is "none", which a test
        // can compare like any other text.
        server::CallParameters p = engine->calls.back()->callParameters;
        for (auto* name : {"version", "protocol_version", "os", "time_zone_diff"}) p.Remove(name);
        if (!withSession) p.Remove("session");
        return engine->calls.back()->command() + " " + p.ToJson();
    }
    // Ends the last call sent with the reply text.
    void Reply(const std::string& text) {
        // An ASSERT that fails here returns from Reply only; the calling test goes on unless it
        // checks for a fatal failure.
        ASSERT_FALSE(engine->calls.empty());
        // The pointer is copied because processing the result may send further calls, after which
        // the last entry would be another one. The call stays in the list, so a second Reply
        // without a new call would answer the same one again.
        auto call = engine->calls.back();
        ASSERT_TRUE(call->PopulateReply(*json, text).ok()) << text;
        call->ProcessResult();
    }

    std::shared_ptr<modules::Item> ItemById(const std::string& id) {
        return modules::Item::Of(items->Find(id));
    }
    std::shared_ptr<modules::Inventory> InventoryById(const std::string& id) {
        return modules::Inventory::Of(inventories->Find(id));
    }
    std::shared_ptr<modules::ItemSystem> ItemSystem() { return container->Resolve<modules::ItemSystem>(); }
    int Gems() const { return account->ResourceAmount("gems"); }

    // Stands still until a test advances it, which keeps expected times exact. It must be declared
    // before the scope that refers to it, so that it is also destroyed after it.
    platform::FixedWallClock device{platform::DateTime::FromUnixSeconds(1'700'000'000),
                                    platform::TimeSpan(0, 0, 0, 0)};
    platform::WallClock::Scope useDevice{device};
    // Declared ahead of the services, so lines they log while being built are captured as well.
    platform::CapturingLogSink log;
    std::shared_ptr<kernel::JsonSystem> json = std::make_shared<kernel::JsonSystem>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics =
        std::make_shared<testsupport::RecordingAnalytics>();
    // Takes json and analytics, so both have to be declared above it; the preference store and the
    // texts are in-memory ones that no test shares.
    std::shared_ptr<StaticModel> staticModel = std::make_shared<StaticModel>(
        corebase::GameStaticModelServices{json, std::make_shared<platform::MemoryPreferenceStore>(),
                                          std::make_shared<platform::MemoryTextResources>(), analytics});
    std::shared_ptr<DynamicModel> dynamicModel = std::make_shared<DynamicModel>(json);
    std::shared_ptr<corebase::ItemWarehouse> items = std::make_shared<corebase::ItemWarehouse>();
    // Built on the item warehouse, which therefore has to come first.
    std::shared_ptr<corebase::InventoryWarehouse> inventories =
        std::make_shared<corebase::InventoryWarehouse>(items);
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<testsupport::KeptCallsEngine> engine = std::make_shared<testsupport::KeptCallsEngine>();
    std::shared_ptr<server::CoreServerSettings> settings = std::make_shared<server::CoreServerSettings>();
    // Takes the bus in its constructor, so the bus has to be declared before it.
    std::shared_ptr<server::ServerTimeController> clock = std::make_shared<server::ServerTimeController>(bus);
    std::shared_ptr<server::UserModel> account = std::make_shared<server::UserModel>();
    std::shared_ptr<kernel::DiContainer> container = std::make_shared<kernel::DiContainer>();
    // The codes of the sync errors in the order they arrived. An empty list means that no reply
    // was found to disagree with the local state.
    std::vector<int> syncErrors;
};

}  // namespace modulestest
