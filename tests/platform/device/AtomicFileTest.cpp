#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "platform/device/AtomicFile.h"

namespace fs = std::filesystem;

TEST(AtomicFileTest, WritesThroughATemporaryFileAndReplacesTheOldText) {
    testsupport::TempContent dir;
    const std::string path = dir.root() + "/Save/Save.bytes";
    ASSERT_TRUE(platform::AtomicFile::WriteText(path, "first")) << "the folders on the way are made";
    ASSERT_TRUE(platform::AtomicFile::WriteText(path, std::string("sec\0ond", 7)));
    EXPECT_EQ(platform::AtomicFile::ReadText(path), std::string("sec\0ond", 7));
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "no temporary file is left behind";
    EXPECT_EQ(platform::AtomicFile::ReadText(dir.root() + "/missing"), std::nullopt);
}

TEST(AtomicFileTest, AFailedWriteIsLoggedAndLeavesTheOldFile) {
    testsupport::TempContent dir;
    platform::CapturingLogSink log;
    const std::string path = dir.root() + "/kept.txt";
    ASSERT_TRUE(platform::AtomicFile::WriteText(path, "old"));
    fs::create_directory(path + ".tmp");  // the temporary file cannot be made
    EXPECT_FALSE(platform::AtomicFile::WriteText(path, "new"));
    EXPECT_EQ(platform::AtomicFile::ReadText(path), "old");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#AtomicFile# Cannot write " + path));

    dir.Write("blocker", "a file where a folder should be");
    EXPECT_FALSE(platform::AtomicFile::WriteText(dir.root() + "/blocker/inner.txt", "x"));
}
