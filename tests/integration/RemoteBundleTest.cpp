// Asset bundles downloaded from orchard-server's storage endpoint: the server
// serves a bundle folder as one document, the client unpacks it into its
// download cache and opens it with the hash and checksum it expects.
#include <gtest/gtest.h>

#include <filesystem>

#include "LocalServerFixture.h"
#include "TestSupport.h"
#include "platform/assets/Content.h"
#include <nlohmann/json.hpp>
#include "platform/assets/AssetBundle.h"

namespace {

using platform::AssetBundles;
using platform::Hash128;

class RemoteBundleTest : public testsupport::LocalServerFixture {
protected:
    // The bundle system is one shared instance, so each test points it at its own transport and
    // its own temporary cache folder before loading anything.
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.output();
        engine.CreateScene("Main");
        bundles().transport = &transport;
        bundles().downloadCache = cache.root() + "/BundleCache";
    }
    static AssetBundles& bundles() { return AssetBundles::Current(); }
    // The served copy's own manifest: what the client must expect of it.
    static nlohmann::json Manifest() {
        // Read from disk, not through the server, so the expected values do not depend on the
        // download being tested. The file has to exist, because the optional is dereferenced
        // unchecked.
        return nlohmann::json::parse(
            *platform::Content::ReadFile(testsupport::ContentRoot() + "/server/bundles/demobundle-editor/manifest.json"));
    }
    // The hash has to be parseable, as the result is dereferenced directly. Steps the engine until
    // the request is done; after a time-out the unfinished request is still returned with the
    // failure recorded.
    std::shared_ptr<platform::AssetBundleRequest> Load(const std::string& name, const std::string& hash, uint32_t crc) {
        auto request = bundles().LoadFromAddressAsync(server.baseUrl() + "storage/bundles/" + name,
                                                      *Hash128::Parse(hash), crc);
        EXPECT_TRUE(testsupport::StepUntil(
            engine, [&] { return request->isDone; }, [&] { transport.WaitForActivity(20); }, 30));
        return request;
    }
    testsupport::TempContent cache;
};

// Hash and checksum come from the manifest, so the load passes both checks. The names are compared
// in order, and the single request at the end shows that opening the bundle needed no second
// download.
TEST_F(RemoteBundleTest, TheServedBundleOpensFromTheDownloadCache) {
    auto request = Load("demobundle-editor", Manifest()["hash"], Manifest()["crc"]);
    ASSERT_TRUE(request->error.empty()) << request->error;
    ASSERT_NE(request->assetBundle.Get(), nullptr);
    EXPECT_EQ(request->assetBundle->name(), "demobundle-editor");
    EXPECT_EQ(request->assetBundle->GetAllAssetNames(), (std::vector<std::string>{"redgoldicon", "goldicon"}));
    EXPECT_GT(request->downloadedBytes, 0u);
    EXPECT_TRUE(std::filesystem::exists(cache.root() + "/BundleCache/demobundle-editor/manifest.json"));
    // The bundle is unloaded before the cache is cleared, so its folder is no longer in use when
    // it is deleted.
    request->assetBundle->Unload(false);
    bundles().ClearCache();
    EXPECT_FALSE(std::filesystem::exists(cache.root() + "/BundleCache/demobundle-editor"));
    EXPECT_EQ(Requests().value("storage/bundles/demobundle-editor", 0), 1);
}

// The hash is the right one in all three cases. The first two fail at the HTTP status; the third
// is a bundle that exists, so the wrong checksum 12345 is what makes it fail.
TEST_F(RemoteBundleTest, AMissingBundleOrAWrongChecksumIsAnError) {
    struct Case {
        std::string name;
        uint32_t crc;
        std::string error;
    };
    for (const Case& c : std::vector<Case>{{"nobundle", 0, "HTTP 404"},
                                           {".hidden", 0, "HTTP 404"},
                                           {"demobundle-editor", 12345, "CRC"}}) {
        auto request = Load(c.name, Manifest()["hash"], c.crc);
        EXPECT_EQ(request->assetBundle.Get(), nullptr) << c.name;
        // Only a part of the message is compared, so its remaining wording can change without
        // breaking the test.
        EXPECT_NE(request->error.find(c.error), std::string::npos) << c.name << ": " << request->error;
    }
}

}  // namespace
