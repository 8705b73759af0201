/*
 * Checks the file helpers against a temporary folder: writes that replace a whole file, reads that
 * give no value when the file is missing, removal, and sorted listings of one folder level.
 */
#include "game/save/IOUtil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"

using quorvanta::IOUtil;
namespace fs = std::filesystem;

TEST(IOUtilTest, TextAndBytesReplaceTheFileWholeInANewFolder) {
    testsupport::TempContent dir;
    const std::string path = dir.root() + "/Save/Save.bytes";
    EXPECT_FALSE(IOUtil::ExistsFile(path));
    EXPECT_EQ(IOUtil::LoadStringFromFile(path), std::nullopt);
    EXPECT_EQ(IOUtil::LoadBytesFromFile(path), std::nullopt);

    ASSERT_TRUE(IOUtil::SaveToFile(path, "a much longer first text")) << "the folder is made on the way";
    ASSERT_TRUE(IOUtil::SaveToFile(path, "second"));
    EXPECT_TRUE(IOUtil::ExistsFile(path));
    EXPECT_EQ(IOUtil::LoadStringFromFile(path), "second") << "nothing of the longer text is left";
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "written through a temporary file that was renamed";

    // The zero byte would end a C string and 0x0a can be changed by a text-mode stream, so getting
    // all four back shows the bytes are handled raw.
    const std::vector<uint8_t> bytes{0x00, 0xff, 0x0a, 0x41};
    ASSERT_TRUE(IOUtil::SaveToFile(path, bytes));
    EXPECT_EQ(IOUtil::LoadBytesFromFile(path), bytes);

    EXPECT_TRUE(IOUtil::RemoveFile(path));
    EXPECT_FALSE(IOUtil::ExistsFile(path));
    EXPECT_FALSE(IOUtil::RemoveFile(path)) << "removing a file that is not there changes nothing";
}

TEST(IOUtilTest, ListingsSeparateFilesFromFoldersOneLevelDeep) {
    testsupport::TempContent dir;
    dir.Write("b.txt", "b");
    // Written after b.txt but expected before it, so the listing has to be sorted by name.
    dir.Write("a.txt", "a");
    dir.Write("Save/inner.txt", "below");
    fs::create_directory(dir.root() + "/Empty");
    EXPECT_EQ(IOUtil::ListFiles(dir.root()), (std::vector<std::string>{dir.root() + "/a.txt", dir.root() + "/b.txt"}));
    EXPECT_EQ(IOUtil::ListFolders(dir.root()),
              (std::vector<std::string>{dir.root() + "/Empty", dir.root() + "/Save"}));
    // A missing folder lists as empty instead of failing, just like a folder without entries.
    EXPECT_TRUE(IOUtil::ListFiles(dir.root() + "/missing").empty());
    EXPECT_TRUE(IOUtil::ListFolders(dir.root() + "/missing").empty());
}
