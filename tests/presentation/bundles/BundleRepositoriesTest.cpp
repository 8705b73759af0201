/*
 * Follows a bundle repository from creation through download to unloading, using a "slimes" folder
 * written to disk and addressed by a file URL. A test builds a config, has the collection create a
 * repository from it, runs the initialising task and steps the engine until the work is done;
 * assets can be looked up only after that. Failures come back through the error callback of the
 * config, which the fixture gathers in a list. The other tests cover a name already in use, a
 * wrong checksum and a cache that is not ready.
 */
#include "presentation/bundles/BundleRepositories.h"

#include "PresentationTestSupport.h"

using namespace platform;
using namespace presentation;

namespace {

// Parse gives an optional result that is unwrapped here, so the text must stay a valid hash. The
// manifest and each config share this value.
const Hash128 kHash = *Hash128::Parse("ffeeddccbbaa99887766554433221100");

class BundleRepositoriesTest : public testsupport::PresentationFixture {
protected:
    // The base fixture is constructed first, so its engine and content folder can already be used
    // in this constructor. The manifest is written last, when the folder holds its templates and
    // sprites.
    BundleRepositoriesTest() {
        Scene* scene = engine.CreateScene("Main");
        host = scene->CreateRoot("Host")->AddComponent<testsupport::Probe>();
        content.Write("slimes/templates/Slime_Blue.json", R"({"name": "Slime_Blue", "components": [{"type": "Probe"}]})");
        content.Write("slimes/templates/Slime_Red.json", R"({"name": "Slime_Red"})");
        content.Write("slimes/sprites.json", R"({"sprites": ["slime_icon"]})");
        AssetBundles::WriteManifest(content.root() + "/slimes", "slimes", kHash);
    }
    // Everything but the checksum is fixed, so a test picks its outcome by "crc": the computed
    // value and 0 both let the download succeed, while 42 ends in a mismatch.
    RepositoryConfig Config(uint32_t crc) {
        RepositoryConfig c;
        c.hostComponent = host;
        c.bundleName = "slimes";
        c.url = "file://" + content.root() + "/slimes";
        c.hash = kHash;
        c.version = 3;
        c.crc = crc;
        // The callback captures the fixture, so it must not be called after the fixture is gone.
        c.taskOnError = [this](std::exception_ptr e) { errors.push_back(kernel::ErrorMessage(e)); };
        return c;
    }
    BundleRepositories repositories;
    testsupport::Probe* host = nullptr;
    std::vector<std::string> errors;
};

}  // namespace

TEST_F(BundleRepositoriesTest, ARepositoryDownloadsThenServesItsAssets) {
    auto repository = repositories.CreateNewBundleRepositoryWithConfig(Config(AssetBundles::ComputeCrc(content.root() + "/slimes")));
    ASSERT_NE(repository, nullptr);
    EXPECT_EQ(repository->Name(), "slimes");
    EXPECT_EQ(repository->Version(), 3u);
    EXPECT_FALSE(repositories.IsRepositoryInitializated("slimes"));
    int chained = 0;
    auto task = repository->InitializeRepositoryTask();
    task->Then([&] {
        // The repository has to count as initialised before its chained steps run, so that such a
        // step can already use the assets.
        ++chained;
        EXPECT_TRUE(repository->Initialized());
    });
    task->Run();
    // Run only starts the work. Until the engine steps, progress is 0 and lookups come back empty
    // rather than failing.
    EXPECT_FLOAT_EQ(repositories.GetBundleProgress("slimes"), 0);
    EXPECT_TRUE(repositories.GetResourcesFromBundleWithComponent<testsupport::Probe>("slimes").empty())
        << "not downloaded yet";
    Step(3);
    EXPECT_EQ(chained, 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(repositories.IsRepositoryInitializated("slimes"));
    EXPECT_FALSE(repositories.IsRepositoryInitializated(""));
    // Assets are asked for in lower case, while the object keeps the name from its file:
    // "slime_red" finds "Slime_Red".
    EXPECT_EQ(repositories.GetResourceFromBundle("slimes", "slime_red")->name(), "Slime_Red");
    EXPECT_EQ(repositories.GetResourceFromBundle("slimes", "slime_icon"), nullptr) << "a sprite is no template";
    EXPECT_NE(repositories.GetResourceFromBundle<Sprite>("slimes", "slime_icon"), nullptr);
    EXPECT_EQ(repositories.GetResourceFromBundle("ghosts", "slime_red"), nullptr);
    // Slime_Blue has a Probe and Slime_Red has no components, so exactly one of the two templates
    // passes the filter.
    auto withProbe = repositories.GetResourcesFromBundleWithComponent<testsupport::Probe>("slimes");
    ASSERT_EQ(withProbe.size(), 1u);
    EXPECT_EQ(withProbe[0]->name(), "Slime_Blue");
    EXPECT_EQ(repositories.GetResourcesFromBundle<Sprite>("slimes")->size(), 1u);
    EXPECT_EQ(repository->GetAssetNames(), (std::vector<std::string>{"slime_blue", "slime_red", "slime_icon"}));

    // The reference is taken before the bundle is freed, because afterwards the lookup could not
    // supply the object.
    Ref<GameObject> kept = repositories.GetResourceFromBundle("slimes", "slime_red");
    repositories.FreeBundlesResources();
    EXPECT_TRUE(kept) << "objects loaded from the bundle stay";
    EXPECT_FALSE(repositories.GetResourcesFromBundle<Sprite>("slimes")) << "no bundle, no list";
    // Freeing the resources leaves the repository registered, so the first unload still finds it;
    // the second finds nothing and returns false.
    EXPECT_TRUE(repositories.UnloadRepository("slimes"));
    EXPECT_FALSE(repositories.UnloadRepository("slimes"));
}

TEST_F(BundleRepositoriesTest, ANameInUseIsRefused) {
    auto first = repositories.CreateNewBundleRepositoryWithConfig(Config(0));
    EXPECT_EQ(repositories.CreateNewBundleRepositoryWithConfig(Config(0)), nullptr);
    // The refused second request must not replace the entry, so the name still leads to the first
    // repository.
    EXPECT_EQ(repositories.bundles.at("slimes"), first);
}

TEST_F(BundleRepositoriesTest, AWrongCrcIsReportedWithTheAddressAndLeavesItUninitialised) {
    auto repository = repositories.CreateNewBundleRepositoryWithConfig(Config(42));
    int chained = 0;
    auto task = repository->InitializeRepositoryTask();
    task->Then([&] { ++chained; });
    task->Run();
    Step(3);
    ASSERT_EQ(errors.size(), 1u);
    // A result of 0 from rfind with start position 0 means the message begins with this text. The
    // calculated checksum comes next and depends on the files, so it is not compared; the address
    // is looked for separately.
    EXPECT_EQ(errors[0].rfind("WWW download had an error:CRC Mismatch. Provided 42, calculated ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(" (url:file://" + content.root() + "/slimes)"), std::string::npos) << errors[0];
    EXPECT_FALSE(repository->Initialized());
    EXPECT_EQ(chained, 0) << "a micro-task whose work reported an error runs none of its chained steps";
    // After a failed download the list by component is empty, whereas the list by type below is
    // absent altogether.
    EXPECT_TRUE(repositories.GetResourcesFromBundleWithComponent<testsupport::Probe>("slimes").empty());
    EXPECT_FALSE(repository->GetResourcesByType<Sprite>());
}

TEST_F(BundleRepositoriesTest, TheDownloadWaitsForTheBundleCache) {
    AssetBundles::Current().cacheReady = false;
    auto repository = repositories.CreateNewBundleRepositoryWithConfig(Config(0));
    // The test keeps no hold on the task, yet the work must go on waiting and finish later.
    repository->InitializeRepositoryTask()->Run();
    // Five steps are more than the three that suffice elsewhere, so it is the cache that holds the
    // download back.
    Step(5);
    EXPECT_FALSE(repository->Initialized());
    AssetBundles::Current().cacheReady = true;
    Step(3);
    EXPECT_TRUE(repository->Initialized());
}
