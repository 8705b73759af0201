// The buildings module as the shipped game binds it: the start-up scene's
// installers bind the buildings system (one for the game, also as the
// account's premium pricing) and the buildings events dispatcher, which the
// container initialises and ticks but which stays idle, as nothing in the farm
// game enables it. The farm game builds nothing; what it uses is the
// system's pricing, through the account's conversion of gems, which
// orchard-server confirms at the same price.
#include <gtest/gtest.h>

#include <algorithm>

#include "ShippedGame.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "modules/buildings/BuildingSystem.h"
#include "modules/buildings/BuildingsEventsDispatcher.h"
#include "server/account/UserModel.h"
#include "server/account/view/UserController.h"
#include "server/engine/WebCallJsonEngine.h"

namespace {

using apptest::GameStart;

class ShippedBuildingSystemTest : public apptest::ShippedGameTest {
public:
    void OnSyncError(const kernel::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); }
    void OnCreated(const modules::BuildingCreatedEvent&) { ++buildingEvents; }

protected:
    std::vector<int> syncErrors;
    int buildingEvents = 0;
};

TEST_F(ShippedBuildingSystemTest, TheAccountPricesGemConversionsThroughTheBuildingsSystem) {
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    auto& c = start.boot().container();
    auto bus = c.Resolve<kernel::IMessageBusGlobalSubscriber>();
    bus->SubscribeToGlobalBus<kernel::SyncErrorEvent, &ShippedBuildingSystemTest::OnSyncError>(this);
    bus->SubscribeToGlobalBus<modules::BuildingCreatedEvent, &ShippedBuildingSystemTest::OnCreated>(this);

    auto buildings = c.Resolve<modules::BuildingSystem>();
    ASSERT_EQ(std::dynamic_pointer_cast<modules::BuildingSystem>(c.Resolve<server::IBuildingSystem>()), buildings);
    auto dispatcher = c.Resolve<modules::BuildingsEventsDispatcher>();
    EXPECT_FALSE(dispatcher->IsEnabled()) << "the farm game never enables it";

    auto users = c.Resolve<server::UserController>();
    ASSERT_EQ(users->_buildingSystem, buildings);
    auto account = c.Resolve<server::UserModel>("localplayer");
    const int gems = account->ResourceAmount("gems");
    const int seeds = account->ResourceAmount("ancient_seeds");
    EXPECT_EQ(buildings->GetPremiumForResource("ancient_seeds", 10), 3);
    ASSERT_TRUE(users->ConvertResourcesFromPremium("gems", "ancient_seeds", 10));
    EXPECT_EQ(account->ResourceAmount("gems"), gems - 3);
    ASSERT_TRUE(start.StepUntil([&] {
        auto engines = start.engine().FindObjectsOfType<server::WebCallJsonEngine>();
        return RequestsOf("User/ConvertResource") == 1 &&
               std::all_of(engines.begin(), engines.end(), [](auto* e) { return e->IsIdle(); });
    })) << LogTail();
    start.Step(3);
    EXPECT_TRUE(syncErrors.empty()) << "the server agrees on the price";
    EXPECT_EQ(account->ResourceAmount("gems"), gems - 3);
    EXPECT_EQ(account->ResourceAmount("ancient_seeds"), seeds + 10);
    EXPECT_EQ(buildingEvents, 0);
    EXPECT_EQ(start.SceneName(), "Game") << "no restart";
    bus->UnSubscribeFromGlobalBus<kernel::SyncErrorEvent, &ShippedBuildingSystemTest::OnSyncError>(this);
    bus->UnSubscribeFromGlobalBus<modules::BuildingCreatedEvent, &ShippedBuildingSystemTest::OnCreated>(this);
}

}  // namespace
