// The asset provider's bench in its shipped scene, the provider reading the
// Android test bundle that holds "Slime_Blue" from the self-tests' data.
#include <gtest/gtest.h>

#include "AllComponents.h"
#include "TestSupport.h"
#include "devtools/selftests/BundleSelfTests.h"
#include "kernel/di/CompositionRoot.h"
#include "platform/assets/AssetBundle.h"
#include "platform/device/PreferenceStore.h"
#include "platform/input/Keyboard.h"
#include "presentation/assets/BundleSources.h"

namespace devtools {
namespace {

// Knows a single bundle, demobundle-android, and answers nullopt for any other name. The
// descriptor points at a file under the content root, so the tests read the bundle from disk.
class AndroidBundles : public presentation::IBundleModelSource {
public:
    std::optional<presentation::BundleDescriptor> GetBundleModel(const std::string& name) override {
        if (name != "demobundle-android") return std::nullopt;
        return presentation::BundleDescriptor{
            "file://" + testsupport::ContentRoot() + "/selftests/data/Bundles/Build/Android/demobundle-android", {}, 0};
    }
};

class AtlasBench : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        orchard::RegisterAllComponents(engine.registry());
        auto project = std::make_shared<kernel::DiContainer>();
        auto preferences = std::make_shared<platform::MemoryPreferenceStore>();
        // The stored value has to be the exact name AndroidBundles answers to. With another string
        // GetBundleModel would return nullopt and the bench would have no bundle to copy from.
        preferences->SetString("slime_blue", "demobundle-android");
        project->BindInstance<platform::IPreferenceStore>(preferences);
        project->BindInstance<presentation::IBundleModelSource>(std::make_shared<AndroidBundles>());
        // The root takes the project container before the scene is loaded, so both bindings above
        // are there when the scene's objects are injected.
        root = std::make_unique<kernel::CompositionRoot>(engine, project);
        ASSERT_NE(engine.LoadScene("TestAtlasBundles", platform::LoadSceneMode::Single), nullptr);
        bench = engine.Find("Bench")->GetComponent<AtlasBundleTester>();
        spawned = engine.Find("Spawned");
    }
    void Seconds(double s) {
        // Adding 0.5 before the cast rounds to the nearest whole step, so a product that lands
        // just under an integer loses none: 5.1 gives 51 steps of 0.1 s and 0.2 gives 2.
        for (int i = 0; i < static_cast<int>(s * 10 + 0.5); ++i) engine.Step(0.1f);
    }
    // Gives the bench one frame in which the key has just gone down. The step is only 0.01 s, so
    // that a key press hardly moves the spawn timer.
    void Key(platform::KeyCode key) {
        auto& keys = engine.Service<platform::Keyboard>();
        keys.Press(key);
        engine.Step(0.01f);
        keys.NewFrame();
        keys.Release(key);
    }
    std::unique_ptr<kernel::CompositionRoot> root;
    AtlasBundleTester* bench = nullptr;
    platform::GameObject* spawned = nullptr;
};

TEST_F(AtlasBench, SpawnsACopyOnceMoreThanItsIntervalHasPassedAndUnloadsTheLastByName) {
    ASSERT_NE(bench->assetProvider, nullptr);
    Seconds(5);
    EXPECT_EQ(spawned->childCount(), 0u) << "five seconds are not more than five";
    Seconds(0.2);
    ASSERT_EQ(spawned->childCount(), 1u);
    ASSERT_EQ(bench->gos.size(), 1u);
    EXPECT_EQ(bench->gos[0].Get(), spawned->GetChild(0));
    EXPECT_LT(bench->time, 1);
    Seconds(5);
    EXPECT_EQ(bench->gos.size(), 2u);
    // Alpha2 drops an entry from gos without destroying its object, which is why gos falls to 1
    // while Spawned still has 2 children. The later spawn therefore brings gos back to 2, not to
    // 3.
    Key(platform::KeyCode::Alpha2);
    EXPECT_EQ(bench->gos.size(), 1u);
    EXPECT_EQ(spawned->childCount(), 2u) << "the copy stays in the scene";
    Key(platform::KeyCode::Alpha1);  // the scene-exit clean-up closes the bundle
    Seconds(5.1);
    EXPECT_EQ(bench->gos.size(), 2u) << "the provider opens the bundle again";
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}

}  // namespace
}  // namespace devtools
