/*
 * Checks the adapters that let the asset code read bundle descriptions from the game data and
 * bundle names from the preference store. The first test converts stored bundle entries into
 * descriptors, including one that cannot be converted. The second lets the installer build an
 * asset manager from the data layer's own interfaces and follows one request through it. Failures
 * show up in two places, the recorded analytics errors and the captured log.
 */
#include "presentation/assets/DataBundleSources.h"

#include <gtest/gtest.h>

#include "PresentationTestSupport.h"
#include "RecordingAnalytics.h"
#include "data/GameStaticModel.h"
#include "kernel/json/JsonSystem.h"
#include "platform/assets/TextResources.h"
#include "platform/core/Log.h"
#include "presentation/assets/AssetManager.h"
#include "presentation/assets/DIBundleInstaller.h"

using namespace presentation;

namespace {

class DataBundleSourcesTest : public testsupport::PresentationFixture {
protected:
    DataBundleSourcesTest() {
        model->bundles.insert_or_assign(
            "icons", std::make_shared<corebase::BundleModel>("icons", "https://cdn.example/b", kHash, "3735928559"));
        // The hash text xyz cannot be parsed, so this entry exists in the data but cannot become a
        // descriptor.
        model->bundles.insert_or_assign(
            "broken", std::make_shared<corebase::BundleModel>("broken", "https://cdn.example/b", "xyz", "1"));
    }
    static constexpr const char* kHash = "0123456789abcdef0123456789abcdef";
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::shared_ptr<platform::MemoryPreferenceStore> prefs = std::make_shared<platform::MemoryPreferenceStore>();
    // Must stay below analytics and prefs: members are initialised in declaration order, and the
    // model is given both pointers here.
    std::shared_ptr<corebase::GameStaticModel<>> model = std::make_shared<corebase::GameStaticModel<>>(
        corebase::GameStaticModelServices{std::make_shared<kernel::JsonSystem>(), prefs,
                                          std::make_shared<platform::MemoryTextResources>(), analytics});
    platform::CapturingLogSink log;
};

}  // namespace

TEST_F(DataBundleSourcesTest, ABundleOfTheGameDataIsDescribedByItsAddressHashAndChecksum) {
    StaticModelBundleSource source(model);
    auto icons = source.GetBundleModel("icons");
    ASSERT_TRUE(icons);
    // The bundle's name is appended to the stored base address after a slash.
    EXPECT_EQ(icons->URL, "https://cdn.example/b/icons");
    EXPECT_EQ(icons->HASH, *platform::Hash128::Parse(kHash));
    // The checksum is stored as decimal text. This value is above 2147483647, the largest signed
    // 32-bit number, so it has to be read as unsigned.
    EXPECT_EQ(icons->CRC, 3735928559u);

    // An unknown name gives an empty result and one analytics error. The broken entry below is
    // also empty, but is reported in the log.
    EXPECT_FALSE(source.GetBundleModel("sounds"));
    EXPECT_EQ(analytics->errors.size(), 1u) << "the missing bundle is reported by the lookup";
    EXPECT_FALSE(source.GetBundleModel("broken"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#AssetManager# The bundle broken of the game data"));
}

TEST_F(DataBundleSourcesTest, TheInstallerReadsTheDataLayersSourcesWhenNoneAreBoundAsSuch) {
    kernel::DiContainer local;
    // Just the data layer's interfaces are bound, not the bundle source and preference reader of
    // the asset code, so the installer has to adapt them itself.
    local.BindInstance<corebase::IGameStaticModel>(model);
    local.BindInstance<platform::IPreferenceStore>(prefs);
    prefs->SetString("some_asset", "icons");
    PreferenceStoreReader reader(prefs);
    EXPECT_EQ(reader.GetString("some_asset", ""), "icons");
    EXPECT_EQ(reader.GetString("nothing", "none"), "none");

    DIBundleInstaller().InstallBindings(local);
    local.CreateEagerInstances();
    auto assets = local.Resolve<IAssetProvider>();
    ASSERT_NE(dynamic_cast<AssetManager*>(assets.get()), nullptr);
    // The preference names the asset's bundle, which the game data lacks: the lookup reports it.
    prefs->SetString("icon_box", "sounds");
    // The preference leads from icon_box to sounds, the model has no such bundle and reports it,
    // and the request moves down the chain. This fixture writes no sprite of that name, so the
    // result is null.
    EXPECT_EQ(assets->ProvideResourceByName<platform::Sprite>("icon_box"), nullptr);
    ASSERT_EQ(analytics->errors.size(), 1u);
    EXPECT_NE(analytics->errors[0].Message.find("sounds"), std::string::npos) << analytics->errors[0].Message;
}
