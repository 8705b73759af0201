/*
 * Checks that texts are read by a path relative to the content folder, and that missing or outside
 * files give nullopt.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/assets/TextResources.h"

TEST(TextResourcesTest, ReadsPackagedTextsByRelativePathInsideTheContentFolder) {
    testsupport::TempContent dir;
    dir.Write("content/Bundles/GameData_1.json", R"({"gameData":{}})");
    // Really exists, so the nullopt below comes from the path and not from a missing file.
    dir.Write("secret.txt", "outside");
    platform::ContentTextResources resources(dir.root() + "/content");
    EXPECT_EQ(resources.Load("Bundles/GameData_1.json"), R"({"gameData":{}})");
    EXPECT_EQ(resources.Load("Bundles/GameData_2.json"), std::nullopt);
    EXPECT_EQ(resources.Load("../secret.txt"), std::nullopt);
}
