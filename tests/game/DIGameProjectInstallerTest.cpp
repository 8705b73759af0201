#include "game/DIGameProjectInstaller.h"

#include <gtest/gtest.h>

#include <memory>

#include "RecordingAnalytics.h"
#include "data/IGameStaticModel.h"
#include "game/GameDynamicModel.h"
#include "game/GameStaticModel.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonModelRef.h"
#include "kernel/json/JsonSystem.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/TextResources.h"

using namespace quorvanta;

namespace {

template <typename A, typename B>
bool Same(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    return a && b && dynamic_cast<const void*>(a.get()) == dynamic_cast<const void*>(b.get());
}

class DIGameProjectInstallerTest : public ::testing::Test {
protected:
    DIGameProjectInstallerTest() {
        installer.InstallBindings(container);  // before the services it needs, as in the game
        container.BindInstance<kernel::IJsonSystem>(std::make_shared<kernel::JsonSystem>());
        container.BindInstance<platform::IPreferenceStore>(prefs);
        container.BindInstance<platform::ITextResources>(std::make_shared<platform::MemoryTextResources>());
        container.BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
        container.Start();
    }
    kernel::DiContainer container;
    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    DIGameProjectInstaller installer;
};

}  // namespace

TEST_F(DIGameProjectInstallerTest, TheStaticContractAndTheGameClassGiveOneContainerWithItsServices) {
    auto contract = container.Resolve<corebase::IGameStaticModel>();
    EXPECT_TRUE(Same(contract, container.Resolve<GameStaticModel>()));
    EXPECT_TRUE(Same(contract, container.Resolve<corebase::IGameStaticModel>()));
    prefs->SetString("lpid", "U9");
    EXPECT_EQ(contract->LocalUserId(), "U9");
}

TEST_F(DIGameProjectInstallerTest, EverythingAskedForUnderLocalPlayerIsTheInstallersOneContainer) {
    auto local = container.Resolve<GameDynamicModel>("localplayer");
    ASSERT_TRUE(local);
    EXPECT_TRUE(Same(local, container.Resolve<GameDynamicModel>("localplayer")));
    EXPECT_TRUE(Same(local, container.Resolve<corebase::IGameDynamicModel>("localplayer")));
    EXPECT_TRUE(Same(local->statisticsWarehousePtr(), container.Resolve<corebase::StatisticsWarehouse>()));
    EXPECT_TRUE(Same(local->statisticsWarehousePtr(),
                     container.Resolve<corebase::IWarehouse<corebase::Statistic>>()));

    auto a = container.Resolve<GameDynamicModel>();
    auto b = container.Resolve<corebase::IGameDynamicModel>();
    auto made = container.Resolve<GameDynamicModel::Factory>()->Create();
    for (const auto& other : {std::static_pointer_cast<corebase::IGameDynamicModel>(a), b,
                              std::static_pointer_cast<corebase::IGameDynamicModel>(made)})
        EXPECT_FALSE(Same(local, other)) << "without an identifier each request makes a new container";
    EXPECT_FALSE(Same(a, container.Resolve<GameDynamicModel>()));
}

namespace {

// A reply whose members name the shared models, as the server calls hold them.
struct Reply {
    kernel::JsonModelRef gameData;
    kernel::JsonModelRef dynamicData;
    template <typename V>
    void Visit(V& v) {
        v("gameData", gameData);
        v("dynamicData", dynamicData);
    }
};

}  // namespace

TEST_F(DIGameProjectInstallerTest, RepliesFillTheBoundContainersInPlaceAndRefuseIncompleteGameData) {
    Reply reply{*container.Resolve<kernel::JsonModelRef>("gameData"),
                *container.Resolve<kernel::JsonModelRef>("dynamicData")};
    auto json = container.Resolve<kernel::IJsonSystem>();
    platform::CapturingLogSink log;
    ASSERT_TRUE(json->PopulateObject(
        R"({"dynamicData":{"premiumResearches":{"CHEF_1":{"templateId":"CHEF_1","level":2}}}})", reply));
    EXPECT_FALSE(json->PopulateObject(R"({"gameData":{"inApps":{"PACK_1":{"id":"PACK_1"}}}})", reply));
    EXPECT_EQ(container.Resolve<GameDynamicModel>("localplayer")->GetPremiumResearch("CHEF_1")->level, 2);
    EXPECT_TRUE(container.Resolve<GameStaticModel>()->InApps().empty())
        << "game data without farms, boosters, drones or configuration is refused whole";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#GameData# game data refused, missing: "));
}
