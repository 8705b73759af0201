/*
 * Exercises the storage under the server: accounts, their sessions and named saves, first in
 * memory and then in a file. The file tests use a temporary folder and check that data outlives
 * the connection and that the database is set up in the expected mode.
 */
#include "Database.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace localserver;

TEST(DatabaseTest, KeepsAccountsSessionsAndSaves) {
    Database db;
    std::string error;
    ASSERT_TRUE(db.Open(":memory:", &error)) << error;
    EXPECT_TRUE(db.CreateAccount("U1-0000000abcd", "phone model", 1700000000));
    EXPECT_FALSE(db.CreateAccount("U1-0000000abcd", "again", 1700000001));  // ids are unique
    EXPECT_TRUE(db.AccountExists("U1-0000000abcd"));
    EXPECT_FALSE(db.AccountExists("nobody"));

    EXPECT_TRUE(db.CreateSession("S-1", "U1-0000000abcd", 1700000000));
    // An account has one session at a time, so a new login ends the older one.
    EXPECT_TRUE(db.CreateSession("S-2", "U1-0000000abcd", 1700000100));  // replaces the first
    EXPECT_EQ(db.SessionUser("S-2"), "U1-0000000abcd");
    EXPECT_FALSE(db.SessionUser("S-1"));

    EXPECT_FALSE(db.LoadSave("U1-0000000abcd", "Save"));
    EXPECT_TRUE(db.StoreSave("U1-0000000abcd", "Save", R"({"money":1})", 1700000000));
    // Storing under the same name overwrites. The apostrophe would end a quoted SQL string, so it
    // tests that the text travels as data.
    EXPECT_TRUE(db.StoreSave("U1-0000000abcd", "Save", R"({"money":2, "q":"it's"})", 1700000050));
    EXPECT_EQ(db.LoadSave("U1-0000000abcd", "Save"), R"({"money":2, "q":"it's"})");
    EXPECT_FALSE(db.LoadSave("U1-0000000abcd", "EventSave"));
}

TEST(DatabaseTest, ASaveNeedsAnAccountAndAFileKeepsItsData) {
    testsupport::TempContent folder;
    std::string path = folder.root() + "/orchard.db";
    platform::CapturingLogSink log;
    {
        // The inner scope destroys this database before the file is opened again, so the second
        // one reads what was really kept.
        Database db;
        ASSERT_TRUE(db.Open(path, nullptr));
        EXPECT_FALSE(db.StoreSave("nobody", "Save", "{}", 1));
        ASSERT_TRUE(db.CreateAccount("U2", "", 1));
        ASSERT_TRUE(db.StoreSave("U2", "Save", "{}", 1));
    }
    Database reopened;
    ASSERT_TRUE(reopened.Open(path, nullptr));
    EXPECT_EQ(reopened.LoadSave("U2", "Save"), "{}");
    Database bad;
    std::string error;
    // SQLite creates a missing file but not missing folders, so this path cannot be opened.
    EXPECT_FALSE(bad.Open(folder.root() + "/no/such/folder/x.db", &error));
    EXPECT_NE(error.find("cannot open the database"), std::string::npos);
}

TEST(DatabaseTest, AFileIsWrittenAheadAndSyncedOnlyWhenItsLogIsCopiedBack) {
    testsupport::TempContent folder;
    Database db;
    // Needs a real file: SQLite does not use write-ahead logging for an in-memory database.
    ASSERT_TRUE(db.Open(folder.root() + "/orchard.db", nullptr));
    auto mode = db.Query("PRAGMA journal_mode", {});
    ASSERT_TRUE(mode && mode->size() == 1);
    EXPECT_EQ((*mode)[0][0], "wal");
    auto sync = db.Query("PRAGMA synchronous", {});
    ASSERT_TRUE(sync && sync->size() == 1);
    EXPECT_EQ((*sync)[0][0], "1");  // NORMAL
    auto tables = db.Query("SELECT count(*) FROM sqlite_master WHERE type = 'table'", {});
    ASSERT_TRUE(tables);
    // Counts every table in the file, so a table added to the schema changes this number.
    EXPECT_EQ((*tables)[0][0], "5");  // the schema went in whole
}
