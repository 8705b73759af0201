/*
 * Loads the fixture's atlas template and checks that names resolve through an index which Setup
 * builds from the sprite list, so later additions stay unseen until Setup runs again.
 */
#include "presentation/assets/Atlas.h"

#include "AssetTestContent.h"
#include "platform/assets/Resources.h"

using namespace platform;
using presentation::Atlas;

class AtlasTest : public assettest::AssetFixture {};

TEST_F(AtlasTest, SetupKeepsTheFirstEntryOfANameAndAddSpriteWaitsForTheNextSetup) {
    auto* atlas = Resources::Current().Load<Atlas>("SpriteAtlas");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->spritesData.size(), 3u);
    atlas->Setup();
    // Entries 0 and 2 are both named icon_add; the look-up gives entry 0.
    EXPECT_EQ(atlas->GetSprite("icon_add"), atlas->spritesData[0].sprite.Get());
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    Sprite extra("extra", "elsewhere");
    atlas->AddSprite("extra", &extra);
    atlas->AddSprite("icon_add", &extra);
    EXPECT_EQ(atlas->spritesData.size(), 4u) << "a name already listed is not added";
    // The new entry is in the list, now four long, but not yet in the index.
    EXPECT_EQ(atlas->GetSprite("extra"), nullptr);
    atlas->Setup();
    EXPECT_EQ(atlas->GetSprite("extra"), &extra);
    EXPECT_NE(atlas->GetSprite("icon_add"), &extra);
}
