/*
 * Checks the tolerant reader used for settings, which never rejects a whole asset because of one
 * bad member. Reading starts from a default-constructed object, and a member changes only when the
 * JSON holds a fitting value for it. The first tests use local records with recognisable defaults,
 * and the later ones read the real kernel and task manager settings through their FromJson
 * functions. Unlike the reader of JsonSystem, no error reaches the caller, so the tests look at
 * which defaults survived.
 */
#include "kernel/json/SettingsReader.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "kernel/KernelSettings.h"
#include "kernel/tasks/TaskManagerSettings.h"
#include "platform/assets/Content.h"

using namespace kernel;

namespace {

enum class Shade { LIGHT = 0, DARK = 1 };

}  // namespace

// A specialisation cannot be written inside an unnamed namespace, so that namespace is closed
// before this and opened again after it. The names stand in the order of the enum's values.
template <>
struct platform::EnumNames<Shade> {
    static constexpr std::array<std::string_view, 2> names{"LIGHT", "DARK"};
};

namespace {

// The name is required, so an element without a usable one is dropped as a whole. The size is not,
// and falls back to 1.
struct Row {
    std::string name;
    int size = 1;
    template <typename V>
    void Visit(V& v) {
        v("name", name, JsonMark::Required);
        v("size", size);
    }
};

struct Inner {
    float delay = 0.5f;
    template <typename V>
    void Visit(V& v) {
        v("delay", delay);
    }
};

// The defaults differ from the zero or empty value of their types, so a kept default can be told
// from a member that was merely cleared.
struct Asset {
    std::string title = "untitled";
    int count = 3;
    bool on = true;
    Shade shade = Shade::LIGHT;
    Inner inner;
    std::vector<Row> rows{{"default", 1}};
    std::map<Shade, std::string> byShade{{Shade::LIGHT, "l"}};
    int positive = 7;
    template <typename V>
    void Visit(V& v) {
        v("title", title);
        v("count", count);
        v("on", on);
        v("shade", shade);
        v("inner", inner);
        v("rows", rows);
        v("byShade", byShade);
        // A member reached through a getter and a setter, so that the record can apply its own
        // rule. The setter ignores anything not above zero: 5 is stored, while -4 leaves the 7.
        v.Property(
            "positive", [this] { return positive; },
            [this](int p) {
                if (p > 0) positive = p;
            });
    }
};

// The library's parse throws on malformed text, so the texts given here must be valid JSON. Only
// their contents may be wrong.
Asset Read(const char* text) { return ReadSettings<Asset>(nlohmann::ordered_json::parse(text)); }

}  // namespace

TEST(SettingsReaderTest, ReadsEveryKindOfMember) {
    Asset a = Read(R"({"title": "t", "count": 9, "on": false, "shade": "DARK", "inner": {"delay": 2},
                       "rows": [{"name": "a", "size": 4}], "byShade": {"DARK": "d"}, "positive": 5})");
    EXPECT_EQ(a.title, "t");
    EXPECT_EQ(a.count, 9);
    EXPECT_FALSE(a.on);
    EXPECT_EQ(a.shade, Shade::DARK);
    EXPECT_EQ(a.inner.delay, 2.0f);
    // A list that is read replaces its default, so the "default" row is gone. A map is merged
    // instead: DARK joins the LIGHT entry that was already there.
    ASSERT_EQ(a.rows.size(), 1u);
    EXPECT_EQ(a.rows[0].size, 4);
    EXPECT_EQ(a.byShade, (std::map<Shade, std::string>{{Shade::LIGHT, "l"}, {Shade::DARK, "d"}}));
    EXPECT_EQ(a.positive, 5);
    EXPECT_EQ(Read(R"({"shade": 1})").shade, Shade::DARK) << "an index within the names";
}

TEST(SettingsReaderTest, EachBadMemberKeepsItsDefaultAndTheOthersStillRead) {
    // Nothing is converted to make it fit: "9" is no count, 1 is no flag, 2.5 is no integer. Names
    // are matched with their case, so "dark" and "Title" find nothing, and the shade index 2 lies
    // past the two names.
    const char* cases[] = {
        R"({})",
        R"([1, 2])",
        R"({"title": null, "count": "9", "on": 1, "shade": "dark", "inner": [1], "rows": 3,
            "byShade": "x", "positive": -4})",
        R"({"shade": 2, "inner": {"delay": "slow"}, "Title": "case differs", "count": 2.5})",
    };
    for (const char* text : cases) {
        Asset a = Read(text);
        EXPECT_EQ(a.title, "untitled") << text;
        EXPECT_EQ(a.count, 3) << text;
        EXPECT_TRUE(a.on) << text;
        EXPECT_EQ(a.shade, Shade::LIGHT) << text;
        EXPECT_EQ(a.inner.delay, 0.5f) << text;
        EXPECT_EQ(a.rows.size(), 1u) << text;
        EXPECT_EQ(a.byShade.size(), 1u) << text;
        EXPECT_EQ(a.positive, 7) << text;
    }
    // A bad count must not stop the reading of the members after it.
    Asset mixed = Read(R"({"count": "x", "on": false})");
    EXPECT_EQ(mixed.count, 3);
    EXPECT_FALSE(mixed.on);
}

TEST(SettingsReaderTest, BadElementsAreSkippedAndRowsNeedTheirRequiredMembers) {
    // Of the five rows two remain. The 7 is no object, the third row has no name and the fourth
    // has a number for one. In the map GREY is no known key, and the 3 is no text, so LIGHT keeps
    // its default "l".
    Asset a = Read(R"({"rows": [{"name": "a"}, 7, {"size": 2}, {"name": 5}, {"name": "b", "size": "big"}],
                       "byShade": {"DARK": "d", "GREY": "g", "LIGHT": 3}})");
    ASSERT_EQ(a.rows.size(), 2u);
    EXPECT_EQ(a.rows[0].name, "a");
    EXPECT_EQ(a.rows[1].name, "b");
    EXPECT_EQ(a.rows[1].size, 1) << "a bad member of a kept row keeps its default";
    EXPECT_EQ(a.byShade, (std::map<Shade, std::string>{{Shade::LIGHT, "l"}, {Shade::DARK, "d"}}));
}

// Reads the assets from the content folder, so changing those files, for example by adding a
// scene, means changing the numbers and names expected here.
TEST(KernelSettingsReadTest, TheShippedAssetsRead) {
    const std::string content = testsupport::ContentRoot();
    auto kernelJson = platform::Content::ReadSettings(content, "KernelSettings");
    // Stops the test when the asset is not found, since the next line dereferences the result.
    ASSERT_TRUE(kernelJson);
    KernelSettings s = KernelSettings::FromJson(*kernelJson);
    // The game's three, then the template game's secondary scenes.
    ASSERT_EQ(s.scenes.size(), 6u);
    EXPECT_EQ(s.scenes[0].sceneName, "Init");
    EXPECT_EQ(s.scenes[5].sceneName, "TemplateInventory");
    EXPECT_EQ(s.scenes[5].loadType, LOAD_TYPE::ADDITIVE_ASYNC);
    EXPECT_EQ(s.scenes[0].loadType, LOAD_TYPE::SYNC);
    EXPECT_EQ(s.scenes[1].sceneControllerName, "GameSceneController");
    EXPECT_EQ(s.scenes[1].loadType, LOAD_TYPE::ADDITIVE_ASYNC);
    EXPECT_EQ(s.defaultLoadingScreenName, "LoadingScreen");
    EXPECT_EQ(s.forcedLanguage, LANGUAGE_CODE::DISABLED);
    EXPECT_EQ(s.jsonMaxDepth, 512);

    auto taskJson = platform::Content::ReadSettings(content, "TaskManagerSettings");
    ASSERT_TRUE(taskJson);
    TaskManagerSettings t = TaskManagerSettings::FromJson(*taskJson);
    // 0.016 has no exact binary form, hence the comparison with a small tolerance.
    EXPECT_FLOAT_EQ(t.checkCompletedTaskInterval, 0.016f);
    EXPECT_TRUE(t.enableTaskLogs);
}

TEST(KernelSettingsReadTest, MalformedMembersKeepTheirDefaults) {
    // A settings text and the three values expected after reading it, some of them defaults and
    // some taken from the text.
    struct Case {
        const char* text;
        int depth;
        LANGUAGE_CODE language;
        LOAD_TYPE firstLoad;
    };
    // The depths 0, 2000000 and 8.5 are refused and give the default 512, while 64 is accepted.
    // The language 2 is a valid index and gives EN, but 42 and the lower case "de" match nothing.
    // The load types "FAST" and -1 leave ASYNC.
    const Case cases[] = {
        {R"({"jsonMaxDepth": 0, "forcedLanguage": 42, "scenes": [{"loadType": "FAST"}]})", 512,
         LANGUAGE_CODE::DISABLED, LOAD_TYPE::ASYNC},
        {R"({"jsonMaxDepth": 2000000, "forcedLanguage": "de", "scenes": [{"loadType": -1}]})", 512,
         LANGUAGE_CODE::DISABLED, LOAD_TYPE::ASYNC},
        {R"({"jsonMaxDepth": 64, "forcedLanguage": "ZH_TW", "scenes": [{"loadType": 0}]})", 64,
         LANGUAGE_CODE::ZH_TW, LOAD_TYPE::SYNC},
        {R"({"jsonMaxDepth": 8.5, "forcedLanguage": 2, "scenes": [{"loadType": "ADDITIVE_SYNC"}]})", 512,
         LANGUAGE_CODE::EN, LOAD_TYPE::ADDITIVE_SYNC},
    };
    for (const auto& c : cases) {
        KernelSettings s = KernelSettings::FromJson(nlohmann::ordered_json::parse(c.text));
        EXPECT_EQ(s.jsonMaxDepth, c.depth) << c.text;
        EXPECT_EQ(s.forcedLanguage, c.language) << c.text;
        // The scene itself is kept even when its load type is bad, and the index below depends on
        // that.
        ASSERT_EQ(s.scenes.size(), 1u) << c.text;
        EXPECT_EQ(s.scenes[0].loadType, c.firstLoad) << c.text;
    }
}
