/*
 * Calls the clan methods directly, without signed forms, and follows clans from creation through
 * joining, leaving and expulsion to their end. Three accounts share one in-memory database, and
 * the clock is the test's now. Replies are compared with bare error numbers, 0 standing for
 * success. Some checks read the stored player record as well, to see what was kept.
 */
#include "ClanCalls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"

using namespace localserver;
using nlohmann::ordered_json;

namespace {

constexpr int64_t kClanNow = 1'900'000'000;

// Three accounts U1..U3 (sessions S-1..S-3) with 30 gems; a clan costs 10 and holds two.
class ClanCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(db.Open(":memory:", &error)) << error;
        for (const char* n : {"1", "2", "3"}) {
            ASSERT_TRUE(db.CreateAccount(std::string("U") + n, "phone", kClanNow));
            ASSERT_TRUE(db.CreateSession(std::string("S-") + n, std::string("U") + n, kClanNow));
        }
        const auto gameData = ordered_json::parse(R"({"gameData": {
            "resources": {"gems": {"id": "gems", "initial": 30}},
            "config": {"config": {"clan_creation_resource": "gems", "clan_creation_resource_amount": 10,
                                  "clan_join_min_hours": 24, "clan_expel_min_hours": 12, "clan_max_members": 2}}}})");
        // The result is null on failure, with the reason in error; now is read at each call, so a
        // test can move the clock.
        calls = RegisterClanCalls(router, db, gameData, &error, [this] { return now; });
        ASSERT_TRUE(calls) << error;
    }
    static int Code(const ordered_json& reply) { return reply["result"] == 1 ? 0 : reply["errorCode"].get<int>(); }
    ordered_json Create(const std::string& user, const std::string& name) {
        // The caller proposes the clan's id, and the id has to contain the caller's own account
        // id, as in CLAN_U1_1.
        return calls->Create({{"session", "S-" + user}, {"clanId", "CLAN_U" + user + "_1"}, {"name", name}});
    }

    // Declared before the router so that it is destroyed after it, because the router is given its
    // address.
    Database db;
    CallRouter router{"secret", &db};
    int64_t now = kClanNow;
    std::shared_ptr<ClanCalls> calls;
};

}  // namespace

TEST_F(ClanCallsTest, ANameMustBeGivenShortAndFreeInAnyCase) {
    struct Case {
        const char* name;
        int code;
    };
    const Case cases[] = {{"", 1701}, {"   ", 1701}, {"A name far longer than the limit", 1701}, {"Pears", 0}};
    for (const auto& c : cases) EXPECT_EQ(Code(Create("1", c.name)), c.code) << c.name;
    // Names are compared without regard to case, so PEARS clashes with Pears.
    EXPECT_EQ(Code(Create("2", "PEARS")), 1702);
    // The name is free, but the account already has a clan.
    EXPECT_EQ(Code(Create("1", "Apples")), 1705);
    EXPECT_EQ(Code(calls->Create({{"session", "S-2"}, {"clanId", "CLAN_U1_9"}, {"name", "Apples"}})), 11)
        << "another account's clan id";
    EXPECT_EQ(LoadPlayerRecord(db, ordered_json::object(), "U1")["resources"]["gems"], 20) << "charged once";
}

// Two members fill a clan here, so the third account is refused with 1710. Leaving a clan one is
// not in gives 1707, and a clan that does not exist gives 1709.
TEST_F(ClanCallsTest, AClanTakesUpToItsLimitAndTheLastOneOutEndsIt) {
    ASSERT_EQ(Code(Create("1", "Pears")), 0);
    const ordered_json join = {{"clanId", "CLAN_U1_1"}};
    // Takes the parameters by value, so the shared join object is left without a session.
    auto as = [](const char* session, ordered_json p) {
        p["session"] = session;
        return p;
    };
    ASSERT_EQ(Code(calls->Join(as("S-2", join))), 0);
    EXPECT_EQ(Code(calls->Join(as("S-3", join))), 1710);
    EXPECT_EQ(Code(calls->Join(as("S-3", {{"clanId", "CLAN_NONE"}}))), 1709);
    EXPECT_EQ(Code(calls->Leave(as("S-3", join))), 1707);
    // The leader leaves: the other member leads, then leaves too and the clan is gone.
    ASSERT_EQ(Code(calls->Leave(as("S-1", join))), 0);
    EXPECT_EQ(calls->ClansOf("U2")["CLAN_U1_1"]["leaderId"], "U2");
    const ordered_json last = calls->Leave(as("S-2", join));
    ASSERT_EQ(Code(last), 0);
    EXPECT_EQ(last["player"]["clanId"], "none");
    EXPECT_EQ(last["player"]["clanLeaveDate"], kClanNow);
    EXPECT_EQ(Code(calls->GetClanInfo(as("S-3", join))), 1709);
    // The waits to join again, by the server's clock.
    ASSERT_EQ(Code(Create("3", "Plums")), 0);
    // U2 left at this very moment, so the 24 hours have just begun. Exactly 24 hours later the
    // same call succeeds.
    EXPECT_EQ(Code(calls->Join(as("S-2", {{"clanId", "CLAN_U3_1"}}))), 1706);
    now += 24 * 3600;
    EXPECT_EQ(Code(calls->Join(as("S-2", {{"clanId", "CLAN_U3_1"}}))), 0);
    // U2 is a plain member and may not expel the leader; the leader may expel U2.
    EXPECT_EQ(Code(calls->Kick(as("S-2", {{"clanId", "CLAN_U3_1"}, {"memberId", "U3"}}))), 1708);
    ASSERT_EQ(Code(calls->Kick(as("S-3", {{"clanId", "CLAN_U3_1"}, {"memberId", "U2"}}))), 0);
    EXPECT_EQ(LoadPlayerRecord(db, ordered_json::object(), "U2")["clanExpelDate"], now);
    // In an SQL LIKE pattern a bare % matches every name. The clan Plums still exists, so an empty
    // result shows that the character was taken literally.
    EXPECT_EQ(calls->Find({{"session", "S-1"}, {"fuzzyName", "%"}})["clanIds"].size(), 0u)
        << "a pattern character stands for itself";
}
