/*
 * Asks an AssetManager for assets by name and checks which source answers. A request passes from
 * the bundles to the sprite atlas and then to the built-in resources, and the texture name of the
 * returned sprite tells which of them supplied it. The fixture places some names in two sources at
 * once, so the order of the chain becomes visible. Disposal and the container binding are tested
 * on the same content.
 */
#include "presentation/assets/AssetManager.h"

#include "AssetTestContent.h"
#include "presentation/assets/DIBundleInstaller.h"

using namespace platform;
using namespace presentation;

namespace {

class AssetManagerTest : public assettest::AssetFixture {
protected:
    // Built on request rather than in the fixture's constructor, so that a test can change the
    // content first.
    std::unique_ptr<AssetManager> Make() { return std::make_unique<AssetManager>(bus, models, preferences); }
};

}  // namespace

TEST_F(AssetManagerTest, TheChainTriesBundlesThenTheAtlasThenTheBuiltInResources) {
    auto assets = Make();
    Sprite* shared = assets->ProvideResourceByName<Sprite>("shared_icon");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->texture(), "SpriteAtlas") << "in the atlas and the built-in sprites: the atlas answers";
    Sprite* bundled = assets->ProvideResourceByName<Sprite>("bundled_icon");
    ASSERT_NE(bundled, nullptr);
    EXPECT_EQ(bundled->texture(), "the bundle 'icons'") << "in a bundle and the built-in sprites: the bundle answers";
    Sprite* box = assets->ProvideResourceByName<Sprite>("icon_box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->texture(), "the built-in resources");
    EXPECT_EQ(assets->ProvideResourceByName<GameObject>("Fx/Spark")->name(), "Spark");
    EXPECT_EQ(assets->ProvideResourceByName<Sprite>("nowhere"), nullptr);
}

TEST_F(AssetManagerTest, BundlesAreSearchedInLowerCaseAndTheRestWithTheCallersName) {
    auto assets = Make();
    // Lower-cased to icons/big_icon, the name has no bundle recorded in the preferences, so the
    // request moves on. The built-in sprites list it as Icons/Big_Icon and match it with its
    // capitals.
    EXPECT_NE(assets->ProvideResourceByName<Sprite>("Icons/Big_Icon"), nullptr)
        << "the built-in look-up gets the name as given";
    EXPECT_EQ(assets->ProvideResourceByName<Sprite>("icons/big_icon"), nullptr) << "and is case-sensitive";
    // The preference key is slime_blue, so the lower-cased name finds the bundle. The object keeps
    // the capitals of its own name.
    GameObject* slime = assets->ProvideResourceByName<GameObject>("Slime_Blue");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->name(), "Slime_Blue");
    EXPECT_NE(assets->ProvideResourceByName<Sprite>("REDGOLDICON"), nullptr);
}

TEST_F(AssetManagerTest, TheAtlasAnswersOnlyForSpritesAndIsReachableDirectly) {
    auto assets = Make();
    EXPECT_EQ(assets->ProvideResourceByName<GameObject>("icon_add"), nullptr)
        << "a sprite's name asked as another type gives none";
    // This call goes to the atlas without trying the bundles. A name the atlas lacks, such as
    // icon_box, is then looked for in the built-in resources.
    EXPECT_EQ(assets->ProvideSpriteFromAtlasByName("icon_add")->texture(), "SpriteAtlas");
    EXPECT_EQ(assets->ProvideSpriteFromAtlasByName("icon_box")->texture(), "the built-in resources")
        << "the atlas falls back to the built-in resources";
    EXPECT_FALSE(log.Contains(LogLevel::Error, "#AssetManager# Atlas is not created!"));
}

TEST_F(AssetManagerTest, WithoutAnAtlasTheChainSkipsIt) {
    // The template has to go before Make, because the atlas is loaded while the manager is being
    // built: the error is already logged on the line after.
    std::remove((content.root() + "/templates/SpriteAtlas.json").c_str());
    auto assets = Make();
    EXPECT_EQ(log.Count(LogLevel::Error, "#AssetManager# Atlas is not created!"), 1u);
    EXPECT_EQ(assets->ProvideResourceByName<Sprite>("shared_icon")->texture(), "the built-in resources");
    EXPECT_NE(assets->ProvideResourceByName<Sprite>("bundled_icon"), nullptr);
    EXPECT_EQ(assets->ProvideSpriteFromAtlasByName("icon_add"), nullptr);
    // One error came from building the manager, and just one more was added by the two chain
    // look-ups and the direct atlas request together.
    EXPECT_EQ(log.Count(LogLevel::Error, "#AssetManager# Atlas is not created!"), 2u);
}

TEST_F(AssetManagerTest, DisposeUnloadsOpenBundlesAndDropsTheChain) {
    auto assets = Make();
    // Held as a Ref because it turns false once the sprite is gone; a plain pointer would be left
    // dangling by Dispose.
    Ref<Sprite> bundled = assets->ProvideResourceByName<Sprite>("bundled_icon");
    EXPECT_EQ(OpenBundles(), 1u);
    assets->Dispose();
    EXPECT_EQ(OpenBundles(), 0u);
    EXPECT_FALSE(bundled);
    // The built-in sprite still exists, but after Dispose there is no chain left to ask, so
    // requests give null and releases give false.
    EXPECT_EQ(assets->ProvideResourceByName<Sprite>("icon_box"), nullptr);
    EXPECT_FALSE(assets->UnloadResource("icon_box"));
}

TEST_F(AssetManagerTest, TheInstallerBindsOneEagerAssetManager) {
    container->BindInstance<assettest::FakeBundleModels>(models);
    container->BindInstance<IBundleModelSource>(models);
    container->BindInstance<IPreferenceReader>(preferences);
    DIBundleInstaller installer;
    installer.InstallBindings(*container);
    // Creates the bound manager here, before anything resolves it. The two Resolve calls below
    // then return the same object.
    container->CreateEagerInstances();
    auto provider = container->Resolve<IAssetProvider>();
    EXPECT_NE(dynamic_cast<AssetManager*>(provider.get()), nullptr);
    EXPECT_EQ(container->Resolve<IAssetProvider>(), provider);
    EXPECT_NE(provider->ProvideResourceByName<Sprite>("bundled_icon"), nullptr);
}
