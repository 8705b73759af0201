/*
 * Feeds literal response texts to a fresh debug entry and checks the codes it reads, then checks
 * that the model holding such entries is one shared instance. The second test has to clear the
 * shared list again, because that instance outlives it.
 */
#include "server/engine/ServerCallDebugModel.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"

using server::ServerCallDebugEntry;

TEST(ServerCallDebugModelTest, TheResponseSetsTheCodesItCarries) {
    platform::CapturingLogSink log;
    struct Case {
        const char* text;
        int result, error;
        bool logged;
    };
    // A code that cannot be read stays at -99. The text "2" is still read as 2, while in the last
    // row the unreadable result also keeps the valid 5 from being stored.
    const Case cases[] = {{R"({"result":1,"errorCode":99})", 1, 99, false},
                          {R"({"result":"2"})", 2, -99, false},
                          {"not json", -99, -99, true},
                          {R"({"result":"x","errorCode":5})", -99, -99, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.text);
        log.Clear();
        ServerCallDebugEntry entry;
        entry.SetResponse(test.text);
        EXPECT_EQ(entry.response(), test.text);
        EXPECT_EQ(entry.resultCode, test.result);
        EXPECT_EQ(entry.errorCode, test.error);
        EXPECT_EQ(!log.Lines(platform::LogLevel::Error).empty(), test.logged);
    }
}

TEST(ServerCallDebugModelTest, OneModelForTheRun) {
    auto& model = server::ServerCallDebugModel::instance();
    model.calls.emplace_back();
    EXPECT_EQ(&model, &server::ServerCallDebugModel::instance());
    model.Clear();
    EXPECT_TRUE(server::ServerCallDebugModel::instance().calls.empty());
}
