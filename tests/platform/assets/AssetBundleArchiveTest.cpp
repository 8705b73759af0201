/*
 * Exercises the single-document form of an asset bundle: Pack turns a folder into one text, Unpack
 * writes such a text back to a folder, and AssetBundles can download one and open it. The fixture
 * writes a small bundle folder with its manifest, which the tests pack. Documents that are
 * malformed or point outside the target must leave the disk untouched. In the remote test a
 * scripted transport supplies the replies, and the requests finish as frames are stepped.
 */
#include "platform/assets/AssetBundleArchive.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/Content.h"
#include "platform/net/ScriptedHttpTransport.h"

using namespace platform;

namespace {

class AssetBundleArchiveTest : public testsupport::EngineFixture {
protected:
    AssetBundleArchiveTest() {
        engine.CreateScene("Main");
        folder.Write("icons/sprites.json", R"({"sprites": ["goldicon"]})");
        folder.Write("icons/templates/RedGoldIcon.json", R"({"name": "redGoldIcon"})");
        // The explicit length keeps the string from ending at its leading zero byte, so the file
        // really holds three bytes and shows that packing carries binary content.
        folder.Write("icons/raw.bin", std::string("\0\x01\xFF", 3));
        // Comes after the writes because the manifest has to fit the files: content changed later
        // makes the bundle fail to open.
        AssetBundles::WriteManifest(folder.root() + "/icons", "icons", kHash);
    }
    static inline const Hash128 kHash = *Hash128::Parse("00112233445566778899aabbccddeeff");
    testsupport::TempContent folder;
};

TEST_F(AssetBundleArchiveTest, APackedFolderUnpacksToTheSameBundle) {
    auto document = AssetBundleArchive::Pack(folder.root() + "/icons");
    ASSERT_TRUE(document);
    const std::string copy = folder.root() + "/copy";
    folder.Write("copy/stale.json", "{}");
    std::string error;
    ASSERT_TRUE(AssetBundleArchive::Unpack(*document, copy, &error)) << error;
    EXPECT_FALSE(std::filesystem::exists(copy + "/stale.json")) << "the folder's old content goes";
    EXPECT_EQ(Content::ReadFile(copy + "/raw.bin"), std::string("\0\x01\xFF", 3));
    EXPECT_EQ(AssetBundles::ComputeCrc(copy), AssetBundles::ComputeCrc(folder.root() + "/icons"));
    // The copy also has to open with its hash and checksum checked, so the manifest must have
    // survived the round trip too.
    EXPECT_NE(AssetBundles::Current().LoadFromAddress("file://" + copy, kHash, AssetBundles::ComputeCrc(copy), &error),
              nullptr)
        << error;
    EXPECT_FALSE(AssetBundleArchive::Pack(folder.root() + "/none", &error));
}

TEST_F(AssetBundleArchiveTest, UnsafeOrMalformedDocumentsWriteNothing) {
    // The first five entries fail on their path: a leading .., an absolute path, a .. that climbs
    // out midway, a backslash and an empty segment. For a/../../b the steps are into a, back to
    // the target, then one above it. The others fail on the data, the shape of files or the JSON
    // itself.
    for (const std::string document :
         {R"({"files": [{"path": "../escape.json", "data": "e30="}]})", R"({"files": [{"path": "/abs", "data": "e30="}]})",
          R"({"files": [{"path": "a/../../b", "data": "e30="}]})", R"({"files": [{"path": "a\\b", "data": "e30="}]})",
          R"({"files": [{"path": "a//b", "data": "e30="}]})", R"({"files": [{"path": "ok.json", "data": "%%"}]})",
          R"({"files": [{"path": "ok.json"}]})", R"({"files": {}})", "not json"}) {
        const std::string target = folder.root() + "/target";
        std::string error;
        EXPECT_FALSE(AssetBundleArchive::Unpack(document, target, &error)) << document;
        EXPECT_FALSE(error.empty());
        // The target must not even have been created, so the refusal has to come before the first
        // write and not after a partial unpack.
        EXPECT_FALSE(std::filesystem::exists(target)) << document;
        EXPECT_FALSE(std::filesystem::exists(folder.root() + "/escape.json"));
    }
}

TEST_F(AssetBundleArchiveTest, ARemoteAddressIsDownloadedThroughTheTransportIntoTheCache) {
    ScriptedHttpTransport transport;
    HttpPolling polling(engine, transport);
    auto& bundles = AssetBundles::Current();
    bundles.transport = &transport;
    bundles.downloadCache = folder.root() + "/cache";
    const uint32_t crc = AssetBundles::ComputeCrc(folder.root() + "/icons");
    // Replies are matched to requests by order: the first answers icons, the second gone, the
    // third bad. Keep the queueing in step with the three loads below.
    transport.QueueReply(200, *AssetBundleArchive::Pack(folder.root() + "/icons"));
    transport.QueueReply(404, "no bundle");
    transport.QueueReply(200, "not a bundle");
    auto ok = bundles.LoadFromAddressAsync("http://127.0.0.1:9/storage/bundles/icons", kHash, crc);
    auto missing = bundles.LoadFromAddressAsync("http://127.0.0.1:9/storage/bundles/gone", kHash, 0);
    auto garbled = bundles.LoadFromAddressAsync("http://127.0.0.1:9/storage/bundles/bad", kHash, 0);
    ASSERT_EQ(transport.sent().size(), 3u);
    EXPECT_EQ(transport.sent()[0].url, "http://127.0.0.1:9/storage/bundles/icons");
    Step(3);
    ASSERT_TRUE(ok->isDone && missing->isDone && garbled->isDone);
    ASSERT_NE(ok->assetBundle.Get(), nullptr) << ok->error;
    EXPECT_TRUE(ok->assetBundle->Contains("redgoldicon"));
    EXPECT_TRUE(std::filesystem::exists(folder.root() + "/cache/icons/manifest.json"));
    EXPECT_NE(missing->error.find("HTTP 404"), std::string::npos) << missing->error;
    // A 200 status is not enough: the body must also be a bundle document, and the error tells
    // this case from an HTTP failure.
    EXPECT_NE(garbled->error.find("not a bundle document"), std::string::npos) << garbled->error;
    bundles.ClearCache();
    EXPECT_FALSE(std::filesystem::exists(folder.root() + "/cache/icons"));
    // Without a transport a remote address cannot be opened.
    bundles.transport = nullptr;
    // The failure arrives through the request, with its error filled in after the frames, not as
    // an exception from this call.
    auto offline = bundles.LoadFromAddressAsync("http://127.0.0.1:9/storage/bundles/icons", kHash, crc);
    Step(2);
    EXPECT_EQ(offline->assetBundle.Get(), nullptr);
    EXPECT_FALSE(offline->error.empty());
}

}  // namespace
