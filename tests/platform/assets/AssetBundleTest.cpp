/*
 * Opens bundles from a real temporary folder and checks which loads are refused, how assets are
 * looked up and how long they live. The fixture writes the content first and the manifest over it
 * last; Open then passes a load to AssetBundles::Current() and keeps its error text. A load must
 * match the manifest in hash and, when one is given, in checksum. Only one bundle per name can be
 * open, so a test has to unload before it opens the same folder again.
 */
#include "platform/assets/AssetBundle.h"

#include <string>

#include "TestSupport.h"
#include "platform/crypto/Crc32.h"

using namespace platform;

namespace {

const Hash128 kHash = *Hash128::Parse("00112233445566778899aabbccddeeff");

// A base class listed before EngineFixture, so that the folder exists when EngineFixture is
// constructed with its root. As a member of the test class it would be constructed only after the
// bases.
struct ContentFolder {
    testsupport::TempContent content;
};

class AssetBundleTest : public ContentFolder, public testsupport::EngineFixture {
protected:
    AssetBundleTest() : EngineFixture(content.root()) {
        engine.CreateScene("Main");
        // Listed in any case, named in lower case, as the bundle provider asks for them.
        content.Write("icons/sprites.json", R"({"sprites": ["redGoldIcon", "goldicon"]})");
        content.Write("icons/clips.json", R"({"clips": {"Coin": 0.5}})");
        content.Write("icons/templates/Slime_Blue.json", R"({"name": "Slime_Blue"})");
        AssetBundles::WriteManifest(Folder(), "icons", kHash);
    }
    std::string Folder() const { return content.root() + "/icons"; }
    // Clears the error first, so a test reads only what this load reported. With the default
    // checksum of 0 the caller's value is not compared.
    AssetBundle* Open(const std::string& address, const Hash128& hash = kHash, uint32_t crc = 0) {
        error.clear();
        return AssetBundles::Current().LoadFromAddress(address, hash, crc, &error);
    }
    std::string error;
};

}  // namespace

TEST_F(AssetBundleTest, OpensAFolderAndServesItsAssetsByLowerCaseName) {
    AssetBundle* bundle = Open("file://" + Folder(), kHash, AssetBundles::ComputeCrc(Folder()));
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(bundle->name(), "icons");
    // The template comes first, then the sprites in the order sprites.json lists them, then the
    // clip.
    EXPECT_EQ(bundle->GetAllAssetNames(), (std::vector<std::string>{"slime_blue", "redgoldicon", "goldicon", "coin"}));
    EXPECT_TRUE(bundle->Contains("slime_blue"));
    // Lookup does not fold case: callers must pass the lower-case name.
    EXPECT_FALSE(bundle->Contains("Slime_Blue"));
    GameObject* slime = bundle->LoadAsset<GameObject>("slime_blue");
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->name(), "Slime_Blue") << "the object keeps its own name";
    EXPECT_EQ(bundle->LoadAsset<Sprite>("slime_blue"), nullptr) << "a template is no sprite";
    EXPECT_EQ(bundle->LoadAsset<Sprite>("goldicon")->name(), "goldicon");
    EXPECT_FLOAT_EQ(bundle->LoadAsset<AudioClip>("coin")->length(), 0.5f);
    EXPECT_EQ(bundle->LoadAllAssets<Sprite>().size(), 2u);
}

TEST_F(AssetBundleTest, RefusesWhatDoesNotMatch) {
    struct Case {
        std::string address;
        Hash128 hash;
        uint32_t crc;
        std::string error;
    };
    // The first case has a wrong hash and no checksum, the second the right hash and a wrong
    // checksum, so each trips a single check.
    const Case cases[] = {
        {Folder(), *Hash128::Parse("ffffffffffffffffffffffffffffffff"), 0, "Hash mismatch. Requested ffff"},
        {Folder(), kHash, 12345, "CRC Mismatch. Provided 12345, calculated "},
        {content.root() + "/nothing", kHash, 0, "Cannot open the AssetBundle manifest"},
        {"https://cdn.example.com/icons", kHash, 0, "is not a local folder"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Open(c.address, c.hash, c.crc), nullptr) << c.address;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    content.Write("icons/sprites.json", R"({"sprites": ["changed"]})");  // the manifest no longer fits
    // The load fails although the caller gives no checksum, because the files are also compared
    // with what the manifest recorded.
    EXPECT_EQ(Open(Folder(), {}, 0), nullptr);
    EXPECT_NE(error.find("CRC Mismatch"), std::string::npos) << error;
}

TEST_F(AssetBundleTest, OneOpenBundlePerNameAndUnloadKeepsOrDestroysItsAssets) {
    AssetBundle* bundle = Open(Folder());
    ASSERT_NE(bundle, nullptr);
    // The same folder is refused while its bundle is open: the caller gets nullptr, not the open
    // bundle again.
    EXPECT_EQ(Open(Folder()), nullptr);
    EXPECT_NE(error.find("another AssetBundle with the same files is already loaded"), std::string::npos);

    Ref<Sprite> kept = bundle->LoadAsset<Sprite>("goldicon");
    Ref<AssetBundle> handle = bundle;
    bundle->Unload(false);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(kept) << "assets stay when the bundle alone is unloaded";
    EXPECT_TRUE(AssetBundles::Current().LoadedBundles().empty());

    AssetBundle* again = Open(Folder());
    ASSERT_NE(again, nullptr);
    Ref<Sprite> fresh = again->LoadAsset<Sprite>("goldicon");
    Ref<GameObject> slime = again->LoadAsset<GameObject>("slime_blue");
    EXPECT_NE(fresh.Get(), kept.Get());
    again->Unload(true);
    EXPECT_FALSE(fresh);
    EXPECT_FALSE(slime);
    // Unload(true) destroys the assets loaded from this opening. kept came from the earlier one,
    // which Unload(false) had already let go, so it survives.
    EXPECT_TRUE(kept);
}

TEST_F(AssetBundleTest, AnAsynchronousRequestIsDoneInTheNextFrame) {
    auto ok = AssetBundles::Current().LoadFromAddressAsync(Folder(), kHash, 0);
    // Even a load that is bound to fail comes back unfinished, and its error is read only after
    // the step.
    auto bad = AssetBundles::Current().LoadFromAddressAsync(content.root() + "/nothing", kHash, 0);
    EXPECT_FALSE(ok->isDone);
    EXPECT_FLOAT_EQ(ok->progress, 0);
    Step();
    EXPECT_TRUE(ok->isDone);
    EXPECT_FLOAT_EQ(ok->progress, 1);
    ASSERT_TRUE(ok->assetBundle);
    EXPECT_TRUE(ok->error.empty());
    EXPECT_TRUE(bad->isDone);
    EXPECT_FALSE(bad->assetBundle);
    EXPECT_NE(bad->error.find("Cannot open"), std::string::npos);
}
