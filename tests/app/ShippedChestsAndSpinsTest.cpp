// The timed chests and the spins as the shipped game binds them: the start-up
// scene's installers bind the chest system with its chest factory (so the
// warehouse task builds the account's chests) and the spin system. A new
// account is given a wooden chest; it opens over a minute of server time and
// gives its gems, and the daily spin is launched, both confirmed by
// orchard-server, which decides the times and draws the prizes.
#include <gtest/gtest.h>

#include "ShippedGame.h"
#include "data/ChestModel.h"
#include "data/IGameDynamicModel.h"
#include "data/IWarehouse.h"
#include "kernel/bus/MessageBus.h"
#include "kernel/bus/SyncErrorEvent.h"
#include "modules/chests/ChestSystem.h"
#include "modules/gacha/GachaSpinSystem.h"
#include "server/account/UserModel.h"
#include "server/protocol/ErrorCodes.h"

namespace {

using apptest::GameStart;

class ShippedChestsAndSpinsTest : public apptest::ShippedGameTest {
public:
    void OnSyncError(const kernel::SyncErrorEvent& e) { syncErrors.push_back(e.ErrorCode); }

protected:
    std::vector<int> syncErrors;
};

TEST_F(ShippedChestsAndSpinsTest, ANewAccountsChestOpensOverTimeAndTheDailySpinIsLaunched) {
    PinClocks();
    GameStart start(server.baseUrl(), dataDir);
    ASSERT_TRUE(start.Start());
    ASSERT_TRUE(start.ReachGame()) << LogTail();
    auto& c = start.boot().container();
    auto bus = c.Resolve<kernel::IMessageBusGlobalSubscriber>();
    bus->SubscribeToGlobalBus<kernel::SyncErrorEvent, &ShippedChestsAndSpinsTest::OnSyncError>(this);

    auto warehouse = c.Resolve<corebase::IWarehouse<corebase::ChestModel>>();
    auto chest = warehouse->Find("CHEST_1");
    ASSERT_TRUE(chest) << "the warehouse task builds the account's chest with the chest factory";
    ASSERT_TRUE(chest->template_);
    EXPECT_EQ(chest->template_->time_to_open, 60);
    auto player = c.Resolve<corebase::IGameDynamicModel>("localplayer");
    auto account = c.Resolve<server::UserModel>("localplayer");
    const int gems = account->ResourceAmount("gems");

    auto chests = c.Resolve<modules::ChestSystem>();
    std::vector<std::string> trace;
    auto onError = [&](int code) { trace.push_back("error " + std::to_string(code)); };
    auto onPrizes = [&](const std::vector<corebase::GachaPrizesModel>& prizes) {
        for (const auto& p : prizes) trace.push_back(p.json + " " + std::to_string(p.value));
    };
    chests->StartOpen("CHEST_1", [&] { trace.push_back("started"); }, onError);
    ASSERT_TRUE(start.StepUntil([&] { return !trace.empty(); })) << LogTail();
    EXPECT_EQ(trace, std::vector<std::string>{"started"});
    ASSERT_TRUE(player->GetPlayerChest("CHEST_1"));
    EXPECT_TRUE(player->GetPlayerChest("CHEST_1")->isOpening) << "the server's reply";
    trace.clear();
    chests->FinishOpen("CHEST_1", "CHEST_1", onPrizes, onError);
    EXPECT_EQ(trace, std::vector<std::string>{"error " + std::to_string(server::ErrorCodes::ChestsInvalidTime)});

    trace.clear();
    FixServerClock(kServerStart + 60);
    deviceClock.AdvanceSeconds(60);
    chests->FinishOpen("CHEST_1", "CHEST_1", onPrizes, onError);
    ASSERT_TRUE(start.StepUntil([&] { return !trace.empty(); })) << LogTail();
    EXPECT_EQ(trace, std::vector<std::string>{"gems 5"});
    EXPECT_EQ(account->ResourceAmount("gems"), gems + 5);
    EXPECT_FALSE(warehouse->Find("CHEST_1"));
    EXPECT_FALSE(player->GetPlayerChest("CHEST_1"));

    trace.clear();
    c.Resolve<modules::GachaSpinSystem>()->LaunchSpin("DAILY_SPIN", onPrizes, onError);
    ASSERT_TRUE(start.StepUntil([&] { return !trace.empty(); })) << LogTail();
    EXPECT_EQ(trace, std::vector<std::string>{"gems 2"});
    EXPECT_EQ(account->ResourceAmount("gems"), gems + 5 - 1 + 2);
    EXPECT_TRUE(syncErrors.empty());
    EXPECT_EQ(start.SceneName(), "Game") << "no restart";
    bus->UnSubscribeFromGlobalBus<kernel::SyncErrorEvent, &ShippedChestsAndSpinsTest::OnSyncError>(this);
}

}  // namespace
