#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/GameStaticModelBase.h"
#include "platform/crypto/Crypto.h"

using corebase::GameStaticModelBase;
using datatest::StaticModelFixture;
using platform::LogLevel;
namespace {

std::string Md5Hex(std::string_view text) {
    return platform::Crypto::Md5Hex(text);
}

const std::string kName = datatest::kFixtureBundle;
const std::string kOther = R"({"gameData":{"arenas":{"OTHER":{"id":"OTHER"}}}})";
const std::string kMalformed = R"({"gameData":{"arenas":)";

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Counts the packaged texts asked for.
class SpyResources : public platform::MemoryTextResources {
public:
    std::vector<std::string> asked;
    std::optional<std::string> Load(const std::string& path) override {
        asked.push_back(path);
        return MemoryTextResources::Load(path);
    }
};

class GameStaticModelBaseTest : public StaticModelFixture {
protected:
    GameStaticModelBaseTest() {
        model = std::make_shared<datatest::StaticModel>(
            corebase::GameStaticModelServices{json, prefs, spy, analytics, cache});
        call.gameData = model;
    }
    void Save(const std::string& name, const std::string& crc, const std::string& text) {
        prefs->SetString("gdbn", name);
        prefs->SetString("gdc", crc);
        cache->Write("GameDataCache.json", text);
    }
    std::string Cached() const { return cache->Read("GameDataCache.json").value_or("(none)"); }
    bool FixtureApplied() const { return model->Arenas() == std::vector<std::string>{"ARENA_2", "ARENA_1"}; }

    const std::string good = datatest::FixtureBundleText();
    const std::string goodCrc = Md5Hex(good);
    std::shared_ptr<SpyResources> spy = std::make_shared<SpyResources>();
    std::shared_ptr<platform::MemoryCacheFiles> cache = std::make_shared<platform::MemoryCacheFiles>();
};

}  // namespace

TEST_F(GameStaticModelBaseTest, TheCacheDecisionTakesTheSavedCopyThenThePackagedOneThenNothing) {
    struct Case {
        const char* what;
        std::optional<std::vector<std::string>> saved;  // name, crc, text
        std::optional<std::string> packaged;
        std::string crc;  // what the login names, with kName
        bool result, applied, packagedTried;
        std::vector<std::string> lines;     // expected in the log
        std::vector<std::string> notLines;  // expected absent
    };
    const std::string malCrc = Md5Hex(kMalformed);
    using Saved = std::vector<std::string>;
    const std::string oldCrc = "0ld", upper = Upper(goodCrc), other = Md5Hex(kOther);
    // clang-format off
    const Case cases[] = {
        {"cache hit", Saved{kName, goodCrc, good}, std::nullopt, goodCrc, true, true, false,
         {"Using GameData from cache! " + kName}, {"Trying bundle data from resources"}},
        {"same name, other checksum saved", Saved{kName, oldCrc, good}, good, goodCrc, true, true, true,
         {"Trying bundle data from resources " + kName}, {"wrong CRC", "Using GameData from cache!"}},
        {"another bundle saved", Saved{"GameData_6.json", goodCrc, good}, good, goodCrc, true, true, true,
         {"New game data used and saved for next boot ups " + kName}, {"wrong CRC"}},
        {"saved text damaged", Saved{kName, goodCrc, kOther}, good, goodCrc, true, true, true,
         {"GameData cache file wrong CRC. Local=" + other + " Remote=" + goodCrc + " Requesting a new file."}, {}},
        {"upper-case checksum", Saved{kName, upper, good}, good, upper, false, false, true,
         {"GameData cache file wrong CRC. Local=" + goodCrc + " Remote=" + upper}, {}},
        {"saved text unparsable", Saved{kName, malCrc, kMalformed}, kMalformed, malCrc, false, false, false,
         {"UNABLE TO DESERIALIZE GAME STATIC DATA CONTENT. FORCING RELOAD. "}, {"Trying bundle data"}},
        {"packaged copy", std::nullopt, good, goodCrc, true, true, true,
         {"New game data used and saved for next boot ups " + kName}, {}},
        {"packaged copy of another version", std::nullopt, kOther, goodCrc, false, false, true, {}, {"Error"}},
        {"packaged copy unparsable", std::nullopt, kMalformed, malCrc, false, false, true,
         {"Error populating bundle contents from resources, bad json or bad types in target."}, {"New game data"}},
        {"nothing", std::nullopt, std::nullopt, goodCrc, false, false, true, {}, {"Error"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        model->Clear();
        prefs->DeleteAll();
        cache->Remove("GameDataCache.json");
        spy->texts.clear();
        spy->asked.clear();
        log.Clear();
        if (c.saved) Save((*c.saved)[0], (*c.saved)[1], (*c.saved)[2]);
        if (c.packaged) spy->texts["Bundles/" + kName] = *c.packaged;
        std::string savedBefore = Cached();
        const int writesBefore = cache->writeCount();

        EXPECT_EQ(model->UseBundleInCache(Target(), kName, c.crc), c.result);
        EXPECT_EQ(FixtureApplied(), c.applied);
        EXPECT_EQ(spy->asked, c.packagedTried ? std::vector<std::string>{"Bundles/" + kName}
                                              : std::vector<std::string>{});
        for (const auto& line : c.lines)
            EXPECT_TRUE(log.Contains(LogLevel::Info, line) || log.Contains(LogLevel::Error, line)) << line;
        for (const auto& line : c.notLines) {
            for (const auto& e : log.Entries()) EXPECT_EQ(e.text.find(line), std::string::npos) << e.text;
        }
        bool savedPackaged = c.packagedTried && c.result;
        EXPECT_EQ(Cached(), savedPackaged ? *c.packaged : savedBefore);
        EXPECT_EQ(cache->writeCount(), writesBefore + (savedPackaged ? 1 : 0)) << "written once per new bundle";
        if (savedPackaged) {
            EXPECT_EQ(prefs->GetString("gdbn"), kName);
            EXPECT_EQ(prefs->GetString("gdc"), c.crc);
        }
    }
}

TEST_F(GameStaticModelBaseTest, ABundleNameThatIsNotAPlainFileNameIsNeverLookedUp) {
    spy->texts["Bundles/" + kName] = good;
    for (const char* name :
         {"../Preferences.json", "a/b.json", "..", "x..y", "", "GameData 7.json", "a\\b", "\nFAKE"}) {
        log.Clear();
        EXPECT_FALSE(model->UseBundleInCache(Target(), name, goodCrc)) << name;
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "is not a plain file name; no packaged copy is looked for"))
            << name;
    }
    EXPECT_TRUE(spy->asked.empty());
    for (const char* name : {"GameData_7.json", "v1.2-b_3", "A"})
        EXPECT_TRUE(GameStaticModelBase::IsSafeBundleName(name));
}

TEST_F(GameStaticModelBaseTest, ThePackagedCopyIsReadFromTheContentFolder) {
    model = std::make_shared<datatest::StaticModel>(corebase::GameStaticModelServices{
        json, prefs, std::make_shared<platform::ContentTextResources>(datatest::kFixtureContent), analytics});
    call.gameData = model;
    EXPECT_TRUE(model->UseBundleInCache(Target(), kName, goodCrc));
    EXPECT_TRUE(FixtureApplied());
    EXPECT_TRUE(model->UseBundleInCache(Target(), kName, goodCrc));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Using GameData from cache! " + kName))
        << "saved for the next start";
}

TEST_F(GameStaticModelBaseTest, ADownloadIsAppliedAndSavedOnlyWhenItsChecksumMatches) {
    log.Clear();
    EXPECT_FALSE(model->SetAndSave(Target(), kName, Md5Hex(kOther), good));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "GameData download wrong CRC. Local=" + goodCrc +
                                                    " Remote=" + Md5Hex(kOther) + " Refusing it."));
    EXPECT_FALSE(FixtureApplied());
    EXPECT_EQ(Cached(), "(none)");
    EXPECT_FALSE(model->SetAndSave(Target(), kName, Upper(goodCrc), good));

    EXPECT_TRUE(model->SetAndSave(Target(), kName, goodCrc, good));
    EXPECT_TRUE(FixtureApplied());
    EXPECT_EQ(prefs->GetString("gdbn"), kName);
    EXPECT_EQ(prefs->GetString("gdc"), goodCrc);
    EXPECT_EQ(Cached(), good);
    EXPECT_FALSE(prefs->HasKey("gdf")) << "the text is kept apart from the preferences";
    EXPECT_TRUE(log.Contains(LogLevel::Info, "New game data used and saved for next boot ups " + kName));

    EXPECT_FALSE(model->SetAndSave(Target(), "GameData_8.json", Md5Hex(kMalformed), kMalformed));
    EXPECT_EQ(prefs->GetString("gdbn"), kName) << "what fails to apply is not saved";
}

// A data folder of an older version kept the text in the preferences: the
// first read moves it to its file, and the next start takes it from there.
TEST_F(GameStaticModelBaseTest, TheTextAnOlderVersionKeptInThePreferencesMovesToItsFileOnce) {
    prefs->SetString("gdbn", kName);
    prefs->SetString("gdc", goodCrc);
    prefs->SetString("gdf", good);
    EXPECT_TRUE(model->UseBundleInCache(Target(), kName, goodCrc));
    EXPECT_TRUE(FixtureApplied());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Using GameData from cache! " + kName));
    EXPECT_FALSE(prefs->HasKey("gdf"));
    EXPECT_EQ(Cached(), good);
    EXPECT_EQ(cache->writeCount(), 1);
    model->Clear();
    EXPECT_TRUE(model->UseBundleInCache(Target(), kName, goodCrc));
    EXPECT_TRUE(FixtureApplied());
    EXPECT_EQ(cache->writeCount(), 1) << "moved once";
    EXPECT_TRUE(spy->asked.empty());

    // A file already written wins over a text left behind in the preferences.
    prefs->SetString("gdf", kOther);
    EXPECT_TRUE(model->UseBundleInCache(Target(), kName, goodCrc));
    EXPECT_EQ(Cached(), good);
    EXPECT_FALSE(prefs->HasKey("gdf"));
}

TEST_F(GameStaticModelBaseTest, ADocumentThatFailsPartWayLeavesThePreviousDataWhole) {
    ASSERT_TRUE(model->SetAndSave(Target(), kName, goodCrc, good));
    const std::string bad =
        R"({"gameData":{"arenas":{"NEW":{"id":"NEW"}},"buildings":{"B_SILO":{"width":"wide"}}}})";
    log.Clear();
    EXPECT_FALSE(model->SetAndSave(Target(), "GameData_8.json", Md5Hex(bad), bad));
    EXPECT_TRUE(FixtureApplied()) << "the arenas before the bad member were not applied either";
    EXPECT_EQ(model->GetBuilding("B_SILO")->width, 0);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "UNABLE TO DESERIALIZE GAME STATIC DATA CONTENT. FORCING RELOAD. "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "buildings.B_SILO.width"))
        << "the description names where it failed";
}

TEST_F(GameStaticModelBaseTest, TheLocalUserIdLivesInThePreferenceStore) {
    EXPECT_EQ(model->LocalUserId(), "");
    model->SetLocalUserId("U7");
    EXPECT_EQ(prefs->GetString("lpid"), "U7");
    prefs->SetString("lpid", "U8");
    EXPECT_EQ(model->LocalUserId(), "U8");
}
