/*
 * Checks a sprite index grouped by packing tag. One database is filled, read back through its
 * lists and by position, saved and parsed as JSON, and finally trimmed, so later checks depend on
 * the entries added first.
 */
#include "presentation/assets/SpritesDB.h"

#include <nlohmann/json.hpp>

#include "PresentationTestSupport.h"
#include "platform/assets/Content.h"

using namespace presentation;

class SpritesDBTest : public testsupport::PresentationFixture {};

TEST_F(SpritesDBTest, IndexesSpritesByPackingTagAndSavesAsJson) {
    SpritesDB db;
    db.Add("ui", "icon_add", "g1");
    db.Add("ui", "icon_add", "g9");
    db.Add("ui", "icon_box", "g2");
    db.Add("farm", "tomato", "g3");
    EXPECT_EQ(db.GetAllPackingTags(), (std::vector<std::string>{"farm", "ui"}));
    EXPECT_EQ(db.GetAllSprites(), (std::vector<std::string>{"tomato", "icon_add", "icon_box"}));
    EXPECT_EQ(db.AtlasCount(), 2u);
    EXPECT_EQ(db.SpritesCount(), 3u);
    // Positions follow the sorted tags, so 0 is "farm", 1 is "ui" and 2 is past the end, which
    // gives null and a logged error.
    const AtlasData* ui = db.GetAtlasAt(1);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->GetAllGUID(), (std::vector<std::string>{"g1", "g2"})) << "an existing name keeps its identifier";
    EXPECT_EQ(ui->GetGUIDAt(1), "g2");
    EXPECT_EQ(db.GetAtlasAt(2), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Index 2 is out of range"));

    ASSERT_TRUE(db.Save(content.root()));
    auto text = platform::Content::ReadText(content.root(), SpritesDB::PATH);
    ASSERT_TRUE(text);
    auto json = nlohmann::ordered_json::parse(*text);
    EXPECT_EQ(json["atlases"]["farm"]["spriteAtlas"]["tomato"], "g3");

    // The unknown name "nope" is passed over; removing "icon_add" leaves "icon_box", hence a count
    // of 1.
    db.atlases["ui"].Delete(std::vector<std::string>{"icon_add", "nope"});
    EXPECT_EQ(db.atlases["ui"].Count(), 1u);
    db.DeleteAtlas(0);
    EXPECT_EQ(db.GetAllPackingTags(), (std::vector<std::string>{"ui"}));
}
