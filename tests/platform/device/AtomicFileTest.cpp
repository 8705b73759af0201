/*
 * Checks that replacing a file's text leaves either the old text or the new one, whole. A write
 * goes through a neighbouring file named after the target plus ".tmp", so the tests look for that
 * name, block it, leave it behind, and kill a process while it is writing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TestSupport.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"

namespace fs = std::filesystem;

TEST(AtomicFileTest, WritesThroughATemporaryFileAndReplacesTheOldText) {
    testsupport::TempContent dir;
    const std::string path = dir.root() + "/Save/Save.bytes";
    ASSERT_TRUE(platform::AtomicFile::WriteText(path, "first")) << "the folders on the way are made";
    // The length is given because the text contains a zero byte, which must survive the write and
    // the read.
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
    // A folder under the temporary name blocks the write even where file permissions would not, as
    // for root.
    fs::create_directory(path + ".tmp");  // the temporary file cannot be made
    EXPECT_FALSE(platform::AtomicFile::WriteText(path, "new"));
    EXPECT_EQ(platform::AtomicFile::ReadText(path), "old");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#AtomicFile# Cannot write " + path));

    dir.Write("blocker", "a file where a folder should be");
    EXPECT_FALSE(platform::AtomicFile::WriteText(dir.root() + "/blocker/inner.txt", "x"));
}

TEST(AtomicFileTest, TheLeftoversOfUnfinishedWritesAreRemovedAndNothingElse) {
    testsupport::TempContent dir;
    dir.Write("Save.bytes", "kept");
    dir.Write("Save.bytes.tmp", "half a sa");
    dir.Write("preferences.json.tmp", "{\"a");
    dir.Write("inner.tmp/file", "a folder is not a leftover");
    dir.Write("inner/Save.bytes.tmp", "below the folder: not looked at");
    platform::CapturingLogSink log;
    // Counts the two plain files ending in ".tmp" directly in the folder.
    EXPECT_EQ(platform::AtomicFile::RemoveLeftovers(dir.root()), 2);
    EXPECT_FALSE(fs::exists(dir.root() + "/Save.bytes.tmp"));
    EXPECT_FALSE(fs::exists(dir.root() + "/preferences.json.tmp"));
    EXPECT_EQ(platform::AtomicFile::ReadText(dir.root() + "/Save.bytes"), "kept");
    EXPECT_TRUE(fs::exists(dir.root() + "/inner.tmp/file"));
    EXPECT_TRUE(fs::exists(dir.root() + "/inner/Save.bytes.tmp"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "left by a write that did not finish"));
    // A folder that does not exist has nothing to remove and gives 0.
    EXPECT_EQ(platform::AtomicFile::RemoveLeftovers(dir.root() + "/missing"), 0);
}

// A process killed in the middle of its writes leaves the old text or the new
// one whole, never a part; its temporary file goes at the next start.
TEST(AtomicFileTest, AWriteKilledHalfWayLosesNothing) {
    testsupport::TempContent dir;
    const std::string path = dir.root() + "/Save.bytes";
    ASSERT_TRUE(platform::AtomicFile::WriteText(path, "old"));
    // 16 MiB makes each write last long enough for the kill to land in the middle of one.
    const std::string large(16u << 20, 'x');
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    // The child loops until it is killed and so never returns into the test runner, which would
    // then run in two processes.
    if (writer == 0) {
        while (true) platform::AtomicFile::WriteText(path, large);
    }
    // Bounds the wait, so the test cannot hang if the temporary file never appears.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!fs::exists(path + ".tmp") && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
    // SIGKILL cannot be caught, so the child gets no chance to tidy up.
    kill(writer, SIGKILL);
    // Waits until the child is gone, so nothing changes the files during the checks.
    waitpid(writer, nullptr, 0);
    const std::string text = platform::AtomicFile::ReadText(path).value_or("<none>");
    EXPECT_TRUE(text == "old" || text == large) << text.size() << " bytes";
    platform::AtomicFile::RemoveLeftovers(dir.root());
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(platform::AtomicFile::ReadText(path).value_or("<none>").size(), text.size());
}
