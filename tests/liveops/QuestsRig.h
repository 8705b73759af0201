/*
 * Gives the liveops tests a container with the server, data and JSON services already bound, so a
 * test only adds the installer it is about. The constructor binds the shared objects, registers
 * the call factories and builds the account's view and controller. A test then loads JSON into the
 * models, uses a service, and ends the kept calls by index with Answer. The models and services
 * are members as well as bindings, so a test can inspect the very objects the services work on.
 */
#pragma once
// The quests and inbox services over a player state filled from fixture
// replies: the static and dynamic containers, the account with its resources
// shown by a user controller, the server clock pinned by a fixed wall clock,
// and the calls made as the call factory makes them, kept by the engine so a
// test ends each with the reply it chooses (its merge, the call-success event
// and its actions run as after a real reply).
#include <memory>
#include <string>
#include <vector>

#include "../server/KeptCallsEngine.h"
#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "data/GameDynamicModel.h"
#include "data/GameStaticModel.h"
#include "data/Warehouses.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "kernel/json/JsonModelRef.h"
#include "kernel/json/JsonSystem.h"
#include "liveops/DIQuestsSystemInstaller.h"
#include "liveops/QuestsWarehouses.h"
#include "liveops/inbox/CoreInBoxSystem.h"
#include "liveops/quests/QuestsSystem.h"
#include "liveops/statistics/StatisticsSystem.h"
#include "platform/time/WallClock.h"
#include "server/CoreServerSettings.h"
#include "server/account/view/UserController.h"
#include "server/calls/StoreCalls.h"

namespace liveopstest {

using StaticModel = corebase::GameStaticModel<>;
using DynamicModel = corebase::GameDynamicModel<>;

class QuestsRig : public testsupport::EngineFixture {
protected:
    // Seconds since the Unix epoch. The wall clock and the server clock both get this value, so
    // they agree when a test starts.
    static constexpr int64_t kNow = 1'700'000'000;

    // The order matters: the bindings come first because Keep and the installers build objects out
    // of this container.
    QuestsRig() {
        wall.SetUtc(platform::DateTime::FromUnixSeconds(kNow));
        clock->SetServerReferenceTime(kNow);
        settings->SetSession("S-1");
        auto& c = container;
        c.BindInstance<kernel::IMessageBusGlobalSubscriber>(bus);
        c.BindInstance<server::IWebCallEngine>(engineCalls);
        c.BindInstance(settings);
        c.BindInstance(clock);
        c.BindInstance(factory);
        c.BindInstance<kernel::IJsonSystem>(json);
        c.BindInstance<kernel::IAnalyticsProvider>(analytics);
        c.BindInstance(gameSettings);
        c.BindInstance<corebase::IGameDynamicModel>(dynamicModel, "localplayer");
        c.BindInstance<corebase::IGameStaticModel>(staticModel);
        // The same dynamic model is bound a second time as a generic JSON target. A reply's
        // "dynamicData" member is merged through it, so the change shows in the model the tests
        // and services read.
        c.BindInstance<kernel::JsonModelRef>(std::make_shared<kernel::JsonModelRef>(kernel::JsonModelRef::Of(dynamicModel)),
                                             "dynamicData");
        c.BindInstance<corebase::IWarehouse<corebase::Statistic>>(statistics);
        c.BindInstance<corebase::IWarehouse<corebase::Progress>>(progress);
        c.BindInstance<corebase::IWarehouse<corebase::Arena>>(arenas);
        c.BindInstance<corebase::IWarehouse<corebase::Building>>(buildings);
        c.BindInstance<corebase::IWarehouse<corebase::Character>>(characters);
        c.BindInstance<corebase::IWarehouse<corebase::Item>>(items);
        Keep<server::CallQuestsClaim>();
        Keep<server::CallQuestsRefresh>();
        Keep<server::CallInBoxRefresh>();
        Keep<server::CallInBoxClaim>();
        Keep<server::CallInBoxDelete>();
        auto* object = engine.CreateScene("Account")->CreateRoot("User");
        view = object->AddComponent<server::UserView>();
        users = object->AddComponent<server::UserController>();
        // The view is attached before Initialize, so the controller already has it when it starts.
        users->view = view;
        users->Initialize();
        // This shared pointer aliases an empty one: it points at the controller but owns nothing.
        // The engine's scene owns the component, so the container must not delete it, and the
        // pointer is good only while that scene lives.
        c.BindInstance(std::shared_ptr<server::UserController>(std::shared_ptr<server::UserController>(), users));
        // The handler is given as the address of the member, and the destructor passes the same
        // address to take it off the bus again.
        bus->Subscribe<kernel::SyncErrorEvent>(kernel::BusHandler::Callable<kernel::SyncErrorEvent>(&onSyncError));
    }
    ~QuestsRig() override {
        // The handler must leave the bus before onSyncError is destroyed. The kept calls are
        // dropped here too, while the container, models and factories they may refer to still
        // exist.
        bus->UnSubscribe<kernel::SyncErrorEvent>(kernel::BusHandler::Callable<kernel::SyncErrorEvent>(&onSyncError));
        engineCalls->calls.clear();
    }

    // The quests service and its warehouses, as the installer binds them.
    void InstallQuests() {
        corebase::DIQuestsSystemInstaller().InstallBindings(container);
        corebase::DIStatisticsSystemInstaller().InstallBindings(container);
        // Start comes after both installers, so their bindings are complete when the container
        // starts. The three members below are null until this method has run.
        container.Start();
        quests = container.Resolve<corebase::QuestsSystem>();
        questWarehouse = container.Resolve<corebase::QuestsWarehouse>();
        groupWarehouse = container.Resolve<corebase::QuestsGroupsWarehouse>();
    }

    // The resources text is pasted into the JSON as it stands, so it must be a complete JSON value
    // such as {"gems":5}. As in the load helpers, a failed assertion returns only from this
    // helper, and the calling test goes on unless it checks for that.
    void ShowAccount(const std::string& resources) {
        ASSERT_TRUE(json->PopulateObject(R"({"id_user":"U1","elo":0,"resources":)" + resources + "}", *account).ok());
        users->Show(account);
    }
    void LoadStatic(const std::string& gameData) { ASSERT_TRUE(json->PopulateObject(gameData, *staticModel).ok()); }
    void LoadDynamic(const std::string& dynamicData) {
        ASSERT_TRUE(json->PopulateObject(dynamicData, *dynamicModel).ok());
    }
    // Ends call i as a reply with this text would (its members merged, then its outcome).
    void Answer(size_t i, const std::string& reply) {
        // Calls are numbered from 0 in the order they were sent, and an index with no call throws.
        // The reply has to be read in before ProcessResult, which picks the success or failure
        // action from it.
        auto& call = engineCalls->calls.at(i);
        ASSERT_TRUE(call->PopulateReply(*json, reply).ok());
        call->ProcessResult();
    }
    // Gives the text of a parameter that call i was sent with. A missing parameter and one that is
    // not a string both come back as "", so a test cannot tell these from an empty string.
    std::string Sent(size_t i, const std::string& name) const {
        const auto* value = engineCalls->calls.at(i)->callParameters.Find(name);
        const auto* text = value ? std::get_if<std::string>(value) : nullptr;
        return text ? *text : std::string();
    }

    platform::FixedWallClock wall;
    // Declared right after the clock it refers to and before everything else. Members are built in
    // this order and destroyed in reverse, so the fixed time is in force for the whole life of the
    // services below.
    platform::WallClock::Scope useWall{wall};
    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<testsupport::KeptCallsEngine> engineCalls = std::make_shared<testsupport::KeptCallsEngine>();
    std::shared_ptr<server::CoreServerSettings> settings = std::make_shared<server::CoreServerSettings>();
    // The bus must be declared above this line, as its pointer is passed in here; the dynamic
    // model below depends on json in the same way.
    std::shared_ptr<server::ServerTimeController> clock = std::make_shared<server::ServerTimeController>(bus);
    std::shared_ptr<server::CallFactory> factory = std::make_shared<server::CallFactory>();
    std::shared_ptr<kernel::JsonSystem> json = std::make_shared<kernel::JsonSystem>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::shared_ptr<corebase::GameSettings> gameSettings = std::make_shared<corebase::GameSettings>();
    std::shared_ptr<StaticModel> staticModel = std::make_shared<StaticModel>();
    std::shared_ptr<DynamicModel> dynamicModel = std::make_shared<DynamicModel>(json);
    std::shared_ptr<corebase::StatisticsWarehouse> statistics = std::make_shared<corebase::StatisticsWarehouse>();
    std::shared_ptr<corebase::ProgressWarehouse> progress = std::make_shared<corebase::ProgressWarehouse>();
    std::shared_ptr<corebase::ArenasWarehouse> arenas = std::make_shared<corebase::ArenasWarehouse>();
    std::shared_ptr<corebase::BuildingWarehouse> buildings = std::make_shared<corebase::BuildingWarehouse>();
    std::shared_ptr<corebase::DataWarehouse<corebase::Character>> characters =
        std::make_shared<corebase::DataWarehouse<corebase::Character>>();
    std::shared_ptr<corebase::ItemWarehouse> items = std::make_shared<corebase::ItemWarehouse>();
    std::shared_ptr<server::UserModel> account = std::make_shared<server::UserModel>();
    // Both components belong to the engine's scene; these are plain pointers for the tests to use
    // and must not be deleted.
    server::UserView* view = nullptr;
    server::UserController* users = nullptr;
    kernel::DiContainer container;
    std::shared_ptr<corebase::QuestsSystem> quests;
    std::shared_ptr<corebase::QuestsWarehouse> questWarehouse;
    std::shared_ptr<corebase::QuestsGroupsWarehouse> groupWarehouse;
    // Counts the sync errors published on the bus, so a test can assert that one was raised or
    // that none was.
    int syncErrors = 0;
    std::function<void(const kernel::SyncErrorEvent&)> onSyncError = [this](const kernel::SyncErrorEvent&) {
        ++syncErrors;
    };

    // Registers the factory of T, whose calls the engine keeps.
    template <typename T>
    void Keep() {
        // The factory is built by the container, so what it needs must be bound already. Holding
        // it in creators_ keeps it alive as long as the rig.
        creators_.push_back(container.Instantiate<typename T::Factory>());
    }

private:
    std::vector<std::shared_ptr<server::ICallCreator>> creators_;
};

}  // namespace liveopstest
