/*
 * Checks which objects the game's project installer hands out and which of them are shared. Each
 * fixture installs the bindings first, adds the services they rely on, and starts the container
 * only when everything is bound. The tests then resolve one object through several contracts and
 * compare identities, or change the shared preferences, user or models on one side and read the
 * result on the other. The last test leaves out what the save needs and expects the matching
 * misuse message.
 */
#include "game/DIGameProjectInstaller.h"

#include <gtest/gtest.h>

#include <memory>

#include "ExpectMisuse.h"
#include "RecordingAnalytics.h"
#include "TestSupport.h"
#include "data/IGameStaticModel.h"
#include "game/audio/MusicSystem.h"
#include "game/calls/SaveCalls.h"
#include "game/liveevents/IdleEventSystem.h"
#include "game/model/GameDynamicModel.h"
#include "game/model/GameStaticModel.h"
#include "game/model/UserModelAccount.h"
#include "game/save/SaveSystem.h"
#include "kernel/di/DiContainer.h"
#include "kernel/json/JsonModelRef.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Log.h"
#include "platform/device/PreferenceStore.h"
#include "server/calls/CallFactory.h"

using namespace quorvanta;

namespace {

// True when both pointers lead to the same complete object. Casting to const void* gives the
// address of the most derived object, so two interfaces of one object compare equal even where
// their base addresses differ. This needs polymorphic types. Two null pointers do not count as the
// same, so a failed resolve cannot pass.
template <typename A, typename B>
bool Same(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    return a && b && dynamic_cast<const void*>(a.get()) == dynamic_cast<const void*>(b.get());
}

// The smallest setup that can start: the installer and four services, with no account, data folder
// or scene.
class DIGameProjectInstallerTest : public ::testing::Test {
protected:
    DIGameProjectInstallerTest() {
        installer.InstallBindings(container);  // before the services it needs, as in the game
        container.BindInstance<kernel::IJsonSystem>(std::make_shared<kernel::JsonSystem>());
        container.BindInstance<platform::IPreferenceStore>(prefs);
        container.BindInstance<platform::ITextResources>(std::make_shared<platform::MemoryTextResources>());
        container.BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
        // Comes last, so that whatever is created at start finds all the services bound.
        container.Start();
    }
    kernel::DiContainer container;
    // Kept outside the container as well, so a test can write a preference and see it arrive
    // through a resolved service.
    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    DIGameProjectInstaller installer;
};

}  // namespace

TEST_F(DIGameProjectInstallerTest, TheStaticContractAndTheGameClassGiveOneContainerWithItsServices) {
    auto contract = container.Resolve<corebase::IGameStaticModel>();
    EXPECT_TRUE(Same(contract, container.Resolve<GameStaticModel>()));
    EXPECT_TRUE(Same(contract, container.Resolve<corebase::IGameStaticModel>()));
    // Stored after the model was resolved, so the id has to be read when it is asked for and not
    // when the model is created.
    prefs->SetString("lpid", "U9");
    EXPECT_EQ(contract->LocalUserId(), "U9");
}

TEST_F(DIGameProjectInstallerTest, EverythingAskedForUnderLocalPlayerIsTheInstallersOneContainer) {
    auto local = container.Resolve<GameDynamicModel>("localplayer");
    ASSERT_TRUE(local);
    EXPECT_TRUE(Same(local, container.Resolve<GameDynamicModel>("localplayer")));
    EXPECT_TRUE(Same(local, container.Resolve<corebase::IGameDynamicModel>("localplayer")));
    // The statistics warehouse is bound on its own as well, but it must be the local player's. A
    // separate one would collect numbers that the player's model never shows.
    EXPECT_TRUE(Same(local->statisticsWarehousePtr(), container.Resolve<corebase::StatisticsWarehouse>()));
    EXPECT_TRUE(Same(local->statisticsWarehousePtr(),
                     container.Resolve<corebase::IWarehouse<corebase::Statistic>>()));

    auto a = container.Resolve<GameDynamicModel>();
    auto b = container.Resolve<corebase::IGameDynamicModel>();
    auto made = container.Resolve<GameDynamicModel::Factory>()->Create();
    // The braced list needs one element type, so the two GameDynamicModel pointers are converted
    // to the interface that b already has.
    for (const auto& other : {std::static_pointer_cast<corebase::IGameDynamicModel>(a), b,
                              std::static_pointer_cast<corebase::IGameDynamicModel>(made)})
        EXPECT_FALSE(Same(local, other)) << "without an identifier each request makes a new container";
    // The unnamed models also differ from one another, not just from the local player's.
    EXPECT_FALSE(Same(a, container.Resolve<GameDynamicModel>()));
}

namespace {

// A reply whose members name the shared models, as the server calls hold them.
struct Reply {
    kernel::JsonModelRef gameData;
    kernel::JsonModelRef dynamicData;
    // Ties each JSON member name to its reference. A reply may carry just one of the two, as both
    // texts below do.
    template <typename V>
    void Visit(V& v) {
        v("gameData", gameData);
        v("dynamicData", dynamicData);
    }
};

}  // namespace

TEST_F(DIGameProjectInstallerTest, RepliesFillTheBoundContainersInPlaceAndRefuseIncompleteGameData) {
    // The references are copied into the reply, yet the copies still lead to the bound models, as
    // the checks through the container show.
    Reply reply{*container.Resolve<kernel::JsonModelRef>("gameData"),
                *container.Resolve<kernel::JsonModelRef>("dynamicData")};
    auto json = container.Resolve<kernel::IJsonSystem>();
    // Set up before the replies are read, so the refusal is captured when it is logged.
    platform::CapturingLogSink log;
    ASSERT_TRUE(json->PopulateObject(
        R"({"dynamicData":{"premiumResearches":{"CHEF_1":{"templateId":"CHEF_1","level":2}}}})", reply));
    // The pack is well formed, but it is the only part of the game data sent. The call must fail
    // and PACK_1 must not be left behind in the static model.
    EXPECT_FALSE(json->PopulateObject(R"({"gameData":{"inApps":{"PACK_1":{"id":"PACK_1"}}}})", reply));
    // Read from the local player's model and not from the reply, which proves that the data was
    // filled in place.
    EXPECT_EQ(container.Resolve<GameDynamicModel>("localplayer")->GetPremiumResearch("CHEF_1")->level, 2);
    EXPECT_TRUE(container.Resolve<GameStaticModel>()->InApps().empty())
        << "game data without farms, boosters, drones or configuration is refused whole";
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#GameData# game data refused, missing: "));
}

namespace {

// The project container of a run: the installer with the server layer's account and call factory,
// and the start-up scene's save object.
class GameServicesTest : public ::testing::Test {
protected:
    GameServicesTest() {
        // Set before the bindings are installed. The setup test at the end shows that the save
        // cannot be resolved without it.
        installer.dataFolder = folder.root();
        installer.InstallBindings(container);
        container.BindInstance<kernel::IJsonSystem>(std::make_shared<kernel::JsonSystem>());
        container.BindInstance<platform::IPreferenceStore>(prefs);
        container.BindInstance<platform::ITextResources>(std::make_shared<platform::MemoryTextResources>());
        container.BindInstance<kernel::IAnalyticsProvider>(std::make_shared<testsupport::RecordingAnalytics>());
        // The installer's account adapter works on the user bound under this name, so the tests
        // can drive it by changing the user directly.
        container.BindInstance(user, "localplayer");
        container.Bind<server::CallFactory>().AsSingle();
        // The save is a scene component and not something the container creates, so it has to
        // exist before the container starts.
        saveObject = engine.CreateScene("Init")->CreateRoot("SaveSystem")->AddComponent<SaveSystem>();
        container.Start();
    }
    // Declared before the container and so destroyed after it, because the save object the
    // container hands out lives in this engine's scene.
    platform::Engine engine;
    testsupport::TempContent folder;
    kernel::DiContainer container;
    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    std::shared_ptr<server::UserModel> user = std::make_shared<server::UserModel>();
    SaveSystem* saveObject = nullptr;
    DIGameProjectInstaller installer;
};

}  // namespace

TEST_F(GameServicesTest, TheRunsServicesAreOneEachAndTheSaveIsTheScenesObject) {
    auto saves = container.Resolve<SaveSystem>();
    // Compares plain addresses: the container must give out the scene's component itself and not a
    // second save object.
    EXPECT_EQ(saves.get(), saveObject);
    EXPECT_TRUE(Same(saves, container.Resolve<IGameSaveSystem>()));
    EXPECT_EQ(saves->GetPath("Save"), folder.root() + "/Save/Save.bytes");
    auto events = container.Resolve<IdleEventSystem>();
    EXPECT_TRUE(Same(events, container.Resolve<IIdleEventSystem>()));
    EXPECT_TRUE(Same(container.Resolve<MusicSystem>(), container.Resolve<MusicSystem>()));
    EXPECT_EQ(events->GetCurrentMode(), SaveType::Normal);

    // The account the save and the live events read is the local player's.
    user->id_user = "ORC0123456789abcdef";
    // Changed after the container has started, so the account has to read through to the user and
    // cannot rely on values taken earlier.
    user->data_saved_time = 1700000000;
    user->live_event_reward_id = "REWARD_1";
    auto account = container.Resolve<ISaveAccount>();
    EXPECT_TRUE(Same(account, container.Resolve<ILiveEventAccount>()));
    EXPECT_EQ(account->UserId(), "ORC0123456789abcdef");
    EXPECT_EQ(account->DataSavedTime(), 1700000000);
    // The same link in the other direction: a time set through the account must land in the user's
    // own field.
    account->SetDataSavedTime(1700000100);
    EXPECT_EQ(user->data_saved_time, 1700000100);
    EXPECT_EQ(container.Resolve<ILiveEventAccount>()->live_event_reward_id(), "REWARD_1");
    // The game's preferences are a layer over the bound store, so a value written through them
    // appears there under the same key.
    container.Resolve<IGamePreferences>()->SetInt("LastSaleIndex", 3);
    EXPECT_EQ(prefs->GetInt("LastSaleIndex"), 3);
}

TEST_F(GameServicesTest, TheGameAccountIsTheLocalPlayersTutorialAndResources) {
    auto account = container.Resolve<IGameAccount>();
    EXPECT_TRUE(Same(account, container.Resolve<ISaveAccount>())) << "one account adapter";
    EXPECT_FALSE(account->IsTutorialRunning());
    user->isTutorialRunning = true;
    EXPECT_TRUE(account->IsTutorialRunning());

    std::vector<int> seen;
    // A null token tells the caller that nothing was subscribed, and the callback is not run: seen
    // later holds just 3 and 7.
    EXPECT_EQ(account->SubscribeResource("ancient_seeds", [&seen](int v) { seen.push_back(v); }), nullptr)
        << "no such resource yet: no subscription";
    user->SetResources({{"ancient_seeds", 3}});
    // Subscribing reports the current value at once, so 3 is recorded before anything changes.
    auto token = account->SubscribeResource("ancient_seeds", [&seen](int v) { seen.push_back(v); });
    ASSERT_NE(token, nullptr);
    user->SetResources({{"ancient_seeds", 7}, {"gems", 1}});  // a reply's merge
    // The token owns the subscription. Once it is released, the change to 9 below is no longer
    // recorded.
    token.reset();
    user->SetResources({{"ancient_seeds", 9}});
    EXPECT_EQ(seen, (std::vector<int>{3, 7})) << "now, at the change, and nothing once the token is gone";

    // Without an account: no tutorial, no resource.
    UserModelAccount none(nullptr);
    EXPECT_FALSE(none.IsTutorialRunning());
    EXPECT_EQ(none.SubscribeResource("ancient_seeds", [](int) {}), nullptr);
}

TEST_F(GameServicesTest, EachRequestMakesANewCallAndTheRewardClaimFillsTheLocalPlayersModels) {
    auto claim = container.Resolve<ClaimRewardCall>();
    // Calls carry the state of one request, so two requests must not share an object, although the
    // player and the models inside them are shared.
    EXPECT_NE(claim, container.Resolve<ClaimRewardCall>());
    EXPECT_EQ(claim->player, user);
    EXPECT_TRUE(Same(claim->dynamicData, container.Resolve<GameDynamicModel>("localplayer")));
    EXPECT_EQ(claim->command(), kClaimRewardCommand);
    // The second way to a call: the server layer's factory must give the claim the same player as
    // the container does.
    auto made = container.Resolve<server::CallFactory>()->Create<ClaimRewardCall>();
    ASSERT_NE(made, nullptr) << "the claim's creator is registered at start";
    EXPECT_EQ(made->player, user);
    EXPECT_NE(container.Resolve<CallSaveData>(), container.Resolve<CallSaveData>());
    EXPECT_EQ(container.Resolve<CallLoadData>()->command(), "/User/LoadData");
}

TEST(GameServicesSetupTest, TheSaveNeedsADataFolderAndAScenesSaveObject) {
    platform::Engine engine;
    // The first pass has no folder and must stop at that message. The second names a folder, gets
    // past that check and must then report the absent scene object. The container is not started
    // in either pass.
    for (bool withFolder : {false, true}) {
        kernel::DiContainer container;
        DIGameProjectInstaller installer;
        if (withFolder) installer.dataFolder = "unused-folder";
        installer.InstallBindings(container);
        container.BindInstance<kernel::IJsonSystem>(std::make_shared<kernel::JsonSystem>());
        EXPECT_MISUSE(container.Resolve<SaveSystem>(), withFolder ? "place a SaveSystem object" : "set the data folder");
    }
}
