/*
 * Checks the preference stores: typed values under text keys, held in memory by one store and
 * backed by a JSON file in the other. The file store reads its file when it is built, collects
 * changes in memory and writes them on Save or when it is destroyed. Most tests therefore build a
 * second store over the same folder to see what was written, and the write and sync counters show
 * how often the disk was touched.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TestSupport.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/PreferenceStore.h"

using platform::FilePreferenceStore;
using platform::LogLevel;
using platform::MemoryPreferenceStore;

TEST(PreferenceStoreTest, AbsentKeysAndValuesOfAnotherKindReadAsTheDefault) {
    MemoryPreferenceStore prefs;
    EXPECT_EQ(prefs.GetString("lpid"), "");
    EXPECT_EQ(prefs.GetString("lpid", "none"), "none");
    EXPECT_EQ(prefs.GetInt("count", 7), 7);
    EXPECT_FALSE(prefs.HasKey("lpid"));

    prefs.SetString("lpid", "U1");
    prefs.SetInt("count", 3);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetBool("IsMusicEnabled", true);
    EXPECT_EQ(prefs.GetString("lpid"), "U1");
    EXPECT_EQ(prefs.GetInt("count"), 3);
    EXPECT_FLOAT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_TRUE(prefs.GetBool("IsMusicEnabled"));
    EXPECT_EQ(prefs.GetInt("lpid", -1), -1) << "a text read as a number gives the default";
    EXPECT_EQ(prefs.GetString("count", "d"), "d");
    // The key holds the integer 3, yet the float default 2.5 comes back rather than 3.0.
    EXPECT_FLOAT_EQ(prefs.GetFloat("count", 2.5f), 2.5f) << "kinds are not converted";

    prefs.SetInt("lpid", 5);  // a key takes the kind of its last write
    EXPECT_EQ(prefs.GetInt("lpid"), 5);
    prefs.DeleteKey("lpid");
    EXPECT_FALSE(prefs.HasKey("lpid"));
    prefs.DeleteAll();
    EXPECT_TRUE(prefs.values().empty());
}

TEST(PreferenceStoreTest, TheFileStoreKeepsEveryKindAcrossRuns) {
    testsupport::TempContent dir;
    // The test does not create this subfolder; the store has to make it before its file can be
    // written.
    const std::string folder = dir.root() + "/data";
    {
        // Save is never called here: the end of the block destroys the store, and that writes the
        // file.
        FilePreferenceStore prefs(folder);
        // The line break and the quotes would break the JSON if they were written without
        // escaping.
        prefs.SetString("gdf", "{\"gameData\":{}}\n\"quoted\"");
        prefs.SetInt("AppReviewShownIndex", -2);
        prefs.SetFloat("volume", 0.1f);
        prefs.SetBool("IsSfxEnabled", false);
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
    }
    FilePreferenceStore again(folder);
    EXPECT_EQ(again.GetString("gdf"), "{\"gameData\":{}}\n\"quoted\"");
    EXPECT_EQ(again.GetInt("AppReviewShownIndex"), -2);
    EXPECT_FLOAT_EQ(again.GetFloat("volume"), 0.1f);
    EXPECT_TRUE(again.HasKey("IsSfxEnabled"));
    // The default is the opposite of the stored value, so false can only come from the file.
    EXPECT_FALSE(again.GetBool("IsSfxEnabled", true));
    EXPECT_FALSE(again.HasKey("gone"));
}

TEST(PreferenceStoreTest, ABadFileIsLoggedAndRewrittenOnTheNextSave) {
    testsupport::TempContent dir;
    platform::CapturingLogSink log;
    dir.Write(FilePreferenceStore::kFileName, "{ not json");
    FilePreferenceStore prefs(dir.root());
    EXPECT_TRUE(prefs.values().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a JSON object; starting with no preferences"));
    prefs.SetString("lpid", "U9");
    prefs.Save();
    EXPECT_EQ(FilePreferenceStore(dir.root()).GetString("lpid"), "U9");

    // Valid JSON this time, but a list, a null and 5000000000, which is beyond a 32-bit int, have
    // no kind to be kept as. Each is skipped with its own warning, three in all, and only "ok"
    // remains.
    dir.Write(FilePreferenceStore::kFileName, R"({"list":[1],"big":5000000000,"n":null,"ok":"yes"})");
    FilePreferenceStore mixed(dir.root());
    EXPECT_EQ(mixed.values().size(), 1u);
    EXPECT_EQ(mixed.GetString("ok"), "yes");
    EXPECT_EQ(log.Count(LogLevel::Warning, "#Preferences# Skipping the value of"), 3u);
}

TEST(PreferenceStoreTest, AFailedWriteKeepsTheValuesInMemory) {
    testsupport::TempContent dir;
    platform::CapturingLogSink log;
    // An ordinary file stands where the folder should be, so neither the folder nor a file inside
    // it can be created.
    dir.Write("blocker", "a file where the data folder should be");
    FilePreferenceStore prefs(dir.root() + "/blocker");
    prefs.SetString("lpid", "U1");
    prefs.Save();
    EXPECT_EQ(prefs.GetString("lpid"), "U1");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "#AtomicFile# Cannot write"));
    // Only writes that succeeded are counted.
    EXPECT_EQ(prefs.writeCount(), 0);
}

// Changes wait in memory: the file is written once per Save that has
// something new to write, whatever the number of changes before it.
TEST(PreferenceStoreTest, ManyChangesAreWrittenOnceAtTheNextSave) {
    testsupport::TempContent dir;
    FilePreferenceStore prefs(dir.root());
    // The counter is shared by the whole process and other tests add to it, so only the difference
    // from here means anything.
    const long long syncsBefore = platform::AtomicFile::SyncCount();
    for (int i = 0; i < 100; ++i) prefs.SetInt("counter", i);
    prefs.SetString("lpid", "U1");
    EXPECT_TRUE(prefs.unsaved());
    EXPECT_FALSE(platform::AtomicFile::ReadText(prefs.path())) << "nothing on the disk before the save";
    EXPECT_EQ(platform::AtomicFile::SyncCount(), syncsBefore);

    prefs.Save();
    EXPECT_FALSE(prefs.unsaved());
    EXPECT_EQ(prefs.writeCount(), 1);
    EXPECT_EQ(platform::AtomicFile::SyncCount(), syncsBefore + 2);  // the file, then its folder
    EXPECT_EQ(platform::AtomicFile::ReadText(prefs.path()), R"({"counter":99,"lpid":"U1"})");
    // This Save finds nothing changed and writes nothing; the one after SetInt does write, so the
    // count goes from 1 to 2, not 3.
    prefs.Save();  // nothing new
    prefs.SetInt("counter", 99);  // a write, even of the same value, is a change
    prefs.Save();
    EXPECT_EQ(prefs.writeCount(), 2);
    // The text is first written under a temporary name, and no such file may be left behind after
    // a save.
    EXPECT_FALSE(platform::AtomicFile::ReadText(prefs.path() + platform::AtomicFile::kTempSuffix));
}

TEST(PreferenceStoreTest, WhatIsUnsavedIsWrittenWhenTheStoreEnds) {
    testsupport::TempContent dir;
    { FilePreferenceStore(dir.root()).SetBool("IsMusicEnabled", false); }
    // The temporary store above was destroyed at the end of its statement, which saved the value.
    // Reading with the default true shows that false was really kept.
    EXPECT_FALSE(FilePreferenceStore(dir.root()).GetBool("IsMusicEnabled", true));
}
