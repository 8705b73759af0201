/*
 * Exercises the provider that serves assets from bundles and hands on what it cannot serve. Each
 * asset handed out raises a count kept per bundle, a release lowers it, and at zero the bundle
 * closes and its assets go with it. Assets marked for scene exit are also listed by name and
 * released when the exit event arrives on the bus. The tests read the provider's own tables next
 * to the number of open bundles, so both views have to agree.
 */
#include "presentation/assets/FromBundleProvider.h"

#include "AssetTestContent.h"
#include "presentation/assets/FromResourcesFolderProvider.h"

using namespace platform;
using namespace presentation;

namespace {

class FromBundleProviderTest : public assettest::AssetFixture {
protected:
    // Declared before the provider, which is given its address, so that it is destroyed after it.
    FromResourcesFolderProvider resources;
    std::unique_ptr<FromBundleProvider> provider =
        std::make_unique<FromBundleProvider>(bus, models, preferences, &resources);
    int Count() const {
        // A result of -1 means the bundle has no entry at all, which keeps a closed bundle apart
        // from an open one with a count of zero.
        auto it = provider->openedBundles.find("icons");
        return it == provider->openedBundles.end() ? -1 : it->second.assetsCount;
    }
};

}  // namespace

TEST_F(FromBundleProviderTest, EachAssetHandedOutCountsAgainstItsBundleUntilReleased) {
    Ref<Sprite> icon = provider->ProvideResourceByName<Sprite>("bundled_icon", false, CleanType::MANUAL);
    provider->ProvideResourceByName<Sprite>("bundled_icon", false, CleanType::MANUAL);
    provider->ProvideResourceByName<GameObject>("slime_blue", false, CleanType::MANUAL);
    EXPECT_EQ(Count(), 3) << "counted per bundle, whichever of its assets";
    EXPECT_EQ(OpenBundles(), 1u);
    // The count goes from 3 to 2 here and to 1 with the slime. Releases ignore case and a trailing
    // (Clone), so the name of an instantiated copy works as well.
    EXPECT_TRUE(provider->UnloadResource("bundled_icon"));
    EXPECT_TRUE(provider->UnloadResource("Slime_Blue(Clone)")) << "a copy's name releases its asset";
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(icon);
    // The last release takes the count from 1 to 0, which removes the entry and closes the bundle.
    EXPECT_TRUE(provider->UnloadResource("BUNDLED_ICON"));
    EXPECT_EQ(Count(), -1);
    EXPECT_EQ(OpenBundles(), 0u);
    EXPECT_FALSE(icon) << "the bundle goes with its assets";
    EXPECT_FALSE(provider->UnloadResource("bundled_icon")) << "nothing left to release: passed on";
}

TEST_F(FromBundleProviderTest, CloseBundleKeepsTheAssetAndTheBundleClosed) {
    // With the second argument true the bundle is closed again right after loading, but the asset
    // survives. Nothing is counted, so the scene exit list stays empty despite the clean type.
    Ref<GameObject> slime = provider->ProvideResourceByName<GameObject>("slime_blue", true, CleanType::ON_EXIT_SCENE);
    EXPECT_TRUE(slime);
    EXPECT_EQ(OpenBundles(), 0u);
    EXPECT_TRUE(provider->toCleanOnExitSceneBundles.empty()) << "nothing counted, nothing to release";
    provider->ProvideResourceByName<Sprite>("bundled_icon", false, CleanType::MANUAL);
    // The bundle is already open for bundled_icon, so this request neither closes it nor adds to
    // the count.
    provider->ProvideResourceByName<Sprite>("redgoldicon", true, CleanType::MANUAL);
    EXPECT_EQ(Count(), 1) << "an open bundle stays open for its other users";
    EXPECT_EQ(OpenBundles(), 1u);
}

TEST_F(FromBundleProviderTest, SceneExitReleasesItsAssetsOnce) {
    // With the default arguments the asset is listed for release at scene exit. The manual request
    // below raises the count to 2 but adds nothing to that list.
    provider->ProvideResourceByName<Sprite>("bundled_icon");
    provider->ProvideResourceByName<Sprite>("bundled_icon", false, CleanType::MANUAL);
    EXPECT_EQ(provider->toCleanOnExitSceneBundles, (std::vector<std::string>{"bundled_icon"}));
    bus->Notify(ExitSceneEvent{});
    EXPECT_EQ(Count(), 1) << "only the scene's asset is released";
    EXPECT_TRUE(provider->toCleanOnExitSceneBundles.empty());
    bus->Notify(ExitSceneEvent{});
    EXPECT_EQ(Count(), 1) << "a later exit does not release it again";
    // Had the provider stayed subscribed, the next event would call into a destroyed object.
    provider.reset();
    bus->Notify(ExitSceneEvent{});  // unsubscribed with the provider
}

TEST_F(FromBundleProviderTest, AssetsOfNoBundleOrABadBundleComeFromTheNextProvider) {
    preferences->values["icon_box"] = "";
    EXPECT_EQ(provider->ProvideResourceByName<Sprite>("icon_box")->texture(), "the built-in resources");
    // The bundle is opened to look for shared_icon, does not have it, and is closed again before
    // the next provider answers.
    preferences->values["shared_icon"] = "icons";  // recorded, but the bundle lacks it
    EXPECT_EQ(provider->ProvideResourceByName<Sprite>("shared_icon")->texture(), "the built-in resources");
    EXPECT_EQ(OpenBundles(), 0u) << "a bundle opened for nothing is not left open";
    EXPECT_TRUE(provider->toCleanOnExitSceneBundles.empty());

    // The preference names a bundle without a descriptor. The error is logged, and the caller
    // still gets the built-in sprite.
    preferences->values["bundled_icon"] = "ghost";
    EXPECT_EQ(provider->ProvideResourceByName<Sprite>("bundled_icon")->texture(), "the built-in resources");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "#AssetManager# No bundle 'ghost' in the game data for asset bundled_icon"));
    preferences->values["bundled_icon"] = "icons";
    // The descriptor no longer matches the checksum computed from the folder, so opening fails. No
    // bundle is open at this point, so the provider has to open it and meets the mismatch.
    models->bundles["icons"].CRC = 1;
    EXPECT_EQ(provider->ProvideResourceByName<Sprite>("bundled_icon")->texture(), "the built-in resources");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "#AssetManager# Bundle 'icons' couldn't be opened: CRC Mismatch"));
}
