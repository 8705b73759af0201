#pragma once
// The quest screens over a running farm game: the quests service with its
// real warehouses, filled from the player state as a login reply fills it,
// the game's view of those groups, a menu provider that finds the HUD, and
// the server calls kept by the engine so that a test answers each claim.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../server/KeptCallsEngine.h"
#include "ScreensFixture.h"
#include "game/liveevents/IdleEventStaticModel.h"
#include "game/model/MedalModel.h"
#include "game/quests/WarehouseQuestGroups.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "kernel/json/JsonModelRef.h"
#include "liveops/QuestsWarehouses.h"
#include "liveops/quests/QuestsSystem.h"
#include "platform/device/DeviceLocale.h"
#include "platform/text/TestLocalization.h"
#include "platform/time/WallClock.h"
#include "platform/assets/Content.h"
#include "presentation/MenuProvider.h"
#include "presentation/UISettings.h"
#include "screens/hud/MainMenu.h"
#include "server/CoreServerSettings.h"
#include "server/calls/StoreCalls.h"

namespace screenstest {

class QuestScreensFixture : public ScreensFixture {
protected:
    static constexpr int64_t kNow = 1'700'000'000;

    QuestScreensFixture() {
        wall.SetUtc(platform::DateTime::FromUnixSeconds(kNow));
        serverClock->SetServerReferenceTime(kNow);
        settings->SetSession("S-1");
        questGroupsInUse = &gameGroups;
    }
    ~QuestScreensFixture() override { engineCalls->calls.clear(); }

    // The templates and the player's records, as the login answers them; the game started on the farms.
    void Prepare(const std::string& gameData, const std::string& dynamicData, std::vector<SaveFarmModel> farms,
                 int gems = 10) {
        FillStaticData(nlohmann::json::parse(gameData));
        // The claim replies merge the player's quests and groups, as the login reply's model does.
        dynamicModel.quests.SetJson(&json);
        dynamicModel.questGroups.SetJson(&json);
        ASSERT_TRUE(json.PopulateObject(dynamicData, dynamicModel).ok());
        MakeAccount(gems);
        auto& c = *container;
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        c.BindInstance<server::IWebCallEngine>(engineCalls);
        c.BindInstance(settings);
        c.BindInstance(serverClock);
        c.BindInstance(factory);
        c.BindInstance<kernel::IJsonSystem>(std::shared_ptr<kernel::IJsonSystem>(std::shared_ptr<void>(), &json));
        c.BindInstance<kernel::JsonModelRef>(
            std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(
                std::shared_ptr<GameDynamicModel>(std::shared_ptr<void>(), &dynamicModel))),
            "dynamicData");
        creators.push_back(c.Instantiate<server::CallQuestsClaim::Factory>());
        corebase::QuestsSystem::Collaborators q;
        q.quests = questWarehouse;
        q.groups = groupWarehouse;
        q.serverTime = serverClock;
        q.userController = std::shared_ptr<server::UserController>(std::shared_ptr<server::UserController>(), users);
        q.callFactory = factory;
        q.dynamicModel = std::shared_ptr<corebase::IGameDynamicModel>(std::shared_ptr<void>(), &dynamicModel);
        q.staticModel = std::shared_ptr<corebase::IGameStaticModel>(std::shared_ptr<void>(), &data);
        q.messageBus = bus;
        quests = std::make_shared<corebase::QuestsSystem>(q);
        quests->Initialize();  // the replies' player state rebuilds the warehouses
        quests->RebuildWarehouses();
        Start(std::move(farms));
        game->isDebugPaused = true;
        BindGame();
        c.BindInstance<IQuestGroups>(std::shared_ptr<IQuestGroups>(std::shared_ptr<void>(), &gameGroups));
        c.BindInstance<corebase::IWarehouse<corebase::QuestGroup>>(groupWarehouse);
        c.BindInstance(quests);
        c.BindInstance<corebase::IGameStaticModel>(std::shared_ptr<corebase::IGameStaticModel>(std::shared_ptr<void>(), &data));
        auto* providerObject = engine.CreateScene("Provider")->CreateRoot("MenuProvider");
        provider = providerObject->AddComponent<presentation::MenuProvider>();
        // The shipped menu list, so that the provider knows the menus it loads.
        auto menus = platform::Content::ReadSettings(testsupport::ContentRoot(), "UISettings");
        ASSERT_TRUE(menus);
        c.BindInstance(std::make_shared<presentation::UISettings>(presentation::UISettings::FromJson(*menus)));
        provider->Inject(c);
        c.Bind<presentation::MenuProvider>().FromInstance(provider);
    }
    // The records of the maps the screens read, each read as the game reads
    // one record, put into the harness's static data beside its farms.
    void FillStaticData(const nlohmann::json& gameData) {
        for (auto& [name, records] : gameData.items()) {
            if (name == "quests") FillMap<corebase::QuestStaticModel>(records, data.quests);
            else if (name == "questGroups") FillMap<corebase::QuestGroupStaticModel>(records, data.questGroups);
            else if (name == "events") FillMap<IdleEventStaticModel>(records, data.events);
            else if (name == "medals") FillMap<MedalStaticModel>(records, data.medals);
            else if (name == "eventRewards") FillMap<IdleEventRewardStaticModel>(records, data.eventRewards);
            else ADD_FAILURE() << "the fixture fills no map " << name;
        }
    }
    template <typename T, typename Map>
    void FillMap(const nlohmann::json& records, Map& map) {
        for (auto& [id, record] : records.items()) {
            auto value = std::make_shared<T>();
            ASSERT_TRUE(json.PopulateObject(record.dump(), *value).ok()) << id << ": " << record.dump();
            map.insert_or_assign(id, value);
        }
    }
    // The HUD shown over the game.
    void ShowHud() {
        LoadMenus("MainMenu");
        hud = Menu<MainMenu>("MainMenu");
        ASSERT_NE(hud, nullptr);
        hud->Show();
        Step();
    }
    template <typename T>
    T& OpenMenu(const char* name) {
        LoadMenus("Quests");
        T* menu = Menu<T>(name);
        EXPECT_NE(menu, nullptr);
        menu->Show();
        Step();
        return *menu;
    }
    // Ends the last call handed to the engine as this reply would.
    void Answer(const std::string& reply) {
        auto& call = engineCalls->calls.back();
        ASSERT_TRUE(call->PopulateReply(json, reply).ok());
        call->ProcessResult();
    }
    std::shared_ptr<corebase::QuestGroup> Group(const char* id) { return groupWarehouse->Find(std::string_view(id)); }

    platform::FixedWallClock wall;
    platform::WallClock::Scope useWall{wall};
    platform::TestLocalization texts;
    platform::LocalizationService::Scope useTexts{texts};
    // Counters group their digits as the device's language does: English here.
    platform::FixedDeviceLocale device{"English"};
    platform::DeviceLocale::Scope useDevice{device};
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<testsupport::KeptCallsEngine> engineCalls = std::make_shared<testsupport::KeptCallsEngine>();
    std::shared_ptr<server::CoreServerSettings> settings = std::make_shared<server::CoreServerSettings>();
    std::shared_ptr<server::ServerTimeController> serverClock = std::make_shared<server::ServerTimeController>(bus);
    std::shared_ptr<server::CallFactory> factory = std::make_shared<server::CallFactory>();
    std::shared_ptr<corebase::QuestsWarehouse> questWarehouse = std::make_shared<corebase::QuestsWarehouse>();
    std::shared_ptr<corebase::QuestsGroupsWarehouse> groupWarehouse =
        std::make_shared<corebase::QuestsGroupsWarehouse>(questWarehouse);
    WarehouseQuestGroups gameGroups{groupWarehouse};
    std::shared_ptr<corebase::QuestsSystem> quests;
    std::vector<std::shared_ptr<server::ICallCreator>> creators;
    presentation::MenuProvider* provider = nullptr;
    MainMenu* hud = nullptr;
};

}  // namespace screenstest
