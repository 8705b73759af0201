/*
 * Runs each installer against a dependency container filled with in-memory services and checks
 * which objects come out. The main concern is identity: an interface, a concrete type and a named
 * binding must lead to one shared object, or parts of the game would work on separate data. The
 * fixture supplies the services first, then a test installs its bindings, in most cases starts the
 * container, and resolves.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DataTestSupport.h"
#include "data/CharacterWarehouse.h"
#include "data/DataInstallers.h"
#include "data/GameDataContainers.h"
#include "data/PlayerWarehouse.h"
#include "data/Warehouses.h"
#include "kernel/di/DiContainer.h"

using namespace corebase;

namespace {

// Casting to const void* gives the address of the complete object, so pointers to different bases
// of one object compare equal. Null on either side gives false, so two failed resolves do not pass
// as the same object.
template <typename A, typename B>
bool Same(const std::shared_ptr<A>& a, const std::shared_ptr<B>& b) {
    return a && b && dynamic_cast<const void*>(a.get()) == dynamic_cast<const void*>(b.get());
}

class DataInstallersTest : public ::testing::Test {
protected:
    DataInstallersTest() {
        container.BindInstance<kernel::IJsonSystem>(std::make_shared<kernel::JsonSystem>());
        // A factory is bound here instead of an instance so that the count shows when the store is
        // first asked for.
        container.BindFactory<platform::IPreferenceStore>(
            [this](kernel::DiContainer&) {
                ++preferenceStoresAsked;
                return prefs;
            },
            true);
        container.BindInstance<platform::ITextResources>(std::make_shared<platform::MemoryTextResources>());
        container.BindInstance<kernel::IAnalyticsProvider>(
            std::make_shared<testsupport::RecordingAnalytics>());
    }
    template <typename Static, typename Dynamic>
    void ExpectOneModelOfEachKind() {
        auto iStatic = container.Resolve<IGameStaticModel>();
        EXPECT_TRUE(Same(iStatic, container.Resolve<Static>()));
        auto local = container.Resolve<IGameDynamicModel>("localplayer");
        EXPECT_TRUE(Same(local, container.Resolve<IGameDynamicModel>()));
        EXPECT_TRUE(Same(local, container.Resolve<Dynamic>("localplayer")));
        EXPECT_TRUE(Same(local, container.Resolve<Dynamic>()));
        // The id is written after the model was resolved, so reading it back shows that the model
        // uses this very store.
        prefs->SetString("lpid", "U3");
        EXPECT_EQ(iStatic->LocalUserId(), "U3") << "the container got its services";
    }

    kernel::DiContainer container;
    std::shared_ptr<platform::MemoryPreferenceStore> prefs =
        std::make_shared<platform::MemoryPreferenceStore>();
    int preferenceStoresAsked = 0;
};

}  // namespace

TEST_F(DataInstallersTest, TheFrameworkDataInstallerGivesOneStaticAndOneLocalPlayerModelMadeAtStart) {
    DIGameDataInstaller().InstallBindings(container);
    container.Start();
    // This must be checked before anything is resolved, since a resolve could itself create the
    // static model and hide a missing start-up step.
    EXPECT_EQ(preferenceStoresAsked, 1) << "the static container is made when the container starts";
    ExpectOneModelOfEachKind<GameStaticModel<>, GameDynamicModel<>>();
}

TEST_F(DataInstallersTest, TheTemplateGameDataInstallerBindsItsOwnContainers) {
    Game::DIGameDataInstaller().InstallBindings(container);
    container.Start();
    ExpectOneModelOfEachKind<Game::GameStaticModel, Game::GameDynamicModel>();
    // The framework's default model must stay unbound, or code could resolve a second static model
    // beside the game's own.
    EXPECT_FALSE(container.HasBinding<GameStaticModel<>>());
}

TEST_F(DataInstallersTest, TheGameWarehouseInstallerBindsEachContractToItsWarehouse) {
    Scripts::DIWarehousesInstaller().InstallBindings(container);
    container.Start();
    EXPECT_TRUE(Same(container.Resolve<IWarehouse<Building>>(), container.Resolve<BuildingWarehouse>()));
    EXPECT_TRUE(Same(container.Resolve<IWarehouse<Character>>(), container.Resolve<CharacterWarehouse>()));
    EXPECT_TRUE(Same(container.Resolve<IWarehouse<Item>>(), container.Resolve<ItemWarehouse>()));
    EXPECT_TRUE(Same(container.Resolve<IWarehouse<Progress>>(), container.Resolve<ProgressWarehouse>()));
    EXPECT_TRUE(Same(container.Resolve<IWarehouse<Arena>>(), container.Resolve<ArenasWarehouse>()));
    EXPECT_TRUE(Same(container.Resolve<IWarehouse<ChestModel>>(), container.Resolve<ChestWarehouse>()));
    auto players = container.Resolve<PlayerWarehouse>();
    EXPECT_TRUE(Same(container.Resolve<IWarehouse<Player>>(), players));
    // The player warehouse must hold the same character warehouse that others resolve, otherwise
    // characters registered there would not be found through it.
    EXPECT_TRUE(Same(players->CharactersWarehouse, container.Resolve<CharacterWarehouse>()));
    auto inventories = container.Resolve<InventoryWarehouse>();
    EXPECT_TRUE(Same(container.Resolve<IWarehouse<Inventory>>(), inventories));
    EXPECT_TRUE(Same(inventories->itemsWarehouse, container.Resolve<ItemWarehouse>()));
}

TEST_F(DataInstallersTest, TheBaseWarehouseInstallerBindsSingleGenericWarehouses) {
    // The container is not started here; these bindings resolve without it.
    Base::DIWarehousesInstaller().InstallBindings(container);
    auto characters = container.Resolve<IWarehouse<Character>>();
    EXPECT_TRUE(Same(characters, container.Resolve<IWarehouse<Character>>()));
    EXPECT_NE(std::dynamic_pointer_cast<DataWarehouse<Character>>(characters), nullptr);
    for (bool bound :
         {container.HasBinding<IWarehouse<Building>>(), container.HasBinding<IWarehouse<Inventory>>(),
          container.HasBinding<IWarehouse<Item>>(), container.HasBinding<IWarehouse<Player>>(),
          container.HasBinding<IWarehouse<Progress>>()})
        EXPECT_TRUE(bound);
    // Arenas are bound by the game's installer above but not by this one.
    EXPECT_FALSE(container.HasBinding<IWarehouse<Arena>>());
}
