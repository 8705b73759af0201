/*
 * Exercises the message inbox of an account against an in-memory database. The fixture creates one
 * account with one session and stores two messages, one with loot and one without; the tests then
 * call the inbox handlers directly, with no request passing through the router. Time comes from a
 * field of the fixture, so a test moves the clock by changing that number. Replies are checked for
 * the changed inbox, and the claim test also reads the database again.
 */
#include "InBoxCalls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"

using namespace localserver;
using nlohmann::ordered_json;

namespace {

// The base for expiry sums: "note" expires at 1900000100, which is 100 seconds later.
constexpr int64_t kInBoxNow = 1'900'000'000;
const char* kInBoxUser = "U1-000000012345";

class InBoxCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(db.Open(":memory:", &error)) << error;
        ASSERT_TRUE(db.CreateAccount(kInBoxUser, "phone", kInBoxNow));
        ASSERT_TRUE(db.CreateSession("S-1", kInBoxUser, kInBoxNow));
        // These are the names loot can refer to: gems is a resource that starts at 20 and BOLT_4 a
        // booster. The rubies in the gift below appear in neither group.
        const auto gameData = ordered_json::parse(
            R"({"gameData": {"resources": {"gems": {"id": "gems", "initial": 20}}, "boosters": {"BOLT_4": {}}}})");
        // The clock captures the fixture and reads now at call time, not at registration, so a
        // later change of now reaches the handlers.
        calls = RegisterInBoxCalls(router, db, gameData, &error, [this] { return now; });
        ASSERT_TRUE(calls) << error;
        ASSERT_TRUE(calls->AddMessage(kInBoxUser, ordered_json::parse(R"({"id": "gift", "type": "REWARDS", "expiration": 0,
            "title": {"translate": true, "key": "MESSAGES/GIFT"},
            "body": {"loot": [{"type": "RESOURCES", "json": "gems", "value": 5},
                              {"type": "ITEMS", "json": "BOLT_4", "value": 1},
                              {"type": "RESOURCES", "json": "rubies", "value": 9}]}})"), &error)) << error;
        ASSERT_TRUE(calls->AddMessage(kInBoxUser, ordered_json::parse(R"({"id": "note", "type": "MESSAGE",
            "expiration": 1900000100})"), &error));
    }
    ordered_json With(const std::string& id) { return {{"session", "S-1"}, {"message_id", id}}; }
    // Folds a reply into one number: 0 for success, where result is 1, and otherwise the error
    // code.
    static int Code(const ordered_json& reply) { return reply["result"] == 1 ? 0 : reply["errorCode"].get<int>(); }

    Database db;
    // The router receives a pointer to db, so db has to be declared before it and outlive it.
    CallRouter router{"secret", &db};
    int64_t now = kInBoxNow;
    std::shared_ptr<InBoxCalls> calls;
};

}  // namespace

TEST_F(InBoxCallsTest, RefreshAnswersTheMessagesUntilTheyExpire) {
    ordered_json reply = calls->Refresh({{"session", "S-1"}});
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    const ordered_json& inbox = reply["dynamicData"]["inbox"];
    EXPECT_EQ(inbox["message_count"], 2);
    EXPECT_EQ(inbox["last_refresh"], kInBoxNow);
    EXPECT_EQ(inbox["messages"]["gift"]["title"]["key"], "MESSAGES/GIFT");
    // One second past the expiry of "note", so only "gift" is left; its expiration of 0 means it
    // does not run out.
    now += 101;
    EXPECT_EQ(calls->Refresh({{"session", "S-1"}})["dynamicData"]["inbox"]["message_count"], 1);
    EXPECT_EQ(Code(calls->Refresh({{"session", "S-2"}})), 100);
}

// The balance goes from the initial 20 to 25 by the gift's 5 gems. The second claim finds no
// message and gets 1201, while "note" exists but carries no loot and gets 1202.
TEST_F(InBoxCallsTest, AClaimGrantsTheStoredLootOnceAndRemovesTheMessage) {
    ordered_json reply = calls->Claim(With("gift"));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 25);
    EXPECT_EQ(reply["dynamicData"]["items"]["BOLT_4"]["quantity"], 1);
    EXPECT_EQ(reply["prizes"].size(), 2u);  // "rubies" is no resource of the game
    EXPECT_FALSE(reply["dynamicData"]["inbox"]["messages"].contains("gift"));
    EXPECT_EQ(Code(calls->Claim(With("gift"))), 1201);
    EXPECT_EQ(Code(calls->Claim(With("note"))), 1202);
    // Reads the stored record instead of the reply: 25 and not 30 shows that the refused second
    // claim added nothing.
    EXPECT_EQ(LoadPlayerRecord(db, ordered_json::object(), kInBoxUser)["resources"]["gems"], 25);
}

// An unknown message gives 1201, but a request with no message_id at all gives 11. Deleting "note"
// leaves one of the two messages.
TEST_F(InBoxCallsTest, DeleteRemovesOnlyAMessageTheAccountHolds) {
    EXPECT_EQ(Code(calls->Delete(With("ghost"))), 1201);
    EXPECT_EQ(Code(calls->Delete({{"session", "S-1"}})), 11);
    ordered_json reply = calls->Delete(With("note"));
    ASSERT_EQ(Code(reply), 0);
    EXPECT_EQ(reply["dynamicData"]["inbox"]["message_count"], 1);
    std::string error;
    // A message needs both an existing account and an id; each of these two calls lacks one of
    // them.
    EXPECT_FALSE(calls->AddMessage("nobody", ordered_json::parse(R"({"id": "x"})"), &error));
    EXPECT_FALSE(calls->AddMessage(kInBoxUser, ordered_json::parse(R"({"title": "no id"})"), &error));
}
