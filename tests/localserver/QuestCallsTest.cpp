/*
 * Tests how an account receives quests, claims them and moves through the daily calendar, using a
 * small set of game data and an in-memory database. The fixture registers the quest calls on a
 * router but keeps the returned object, and its helpers call that object directly, without form
 * data or signature. Only the login test sends a signed call, through a router of its own. Claims
 * build on each other within a test, because a claimed quest leaves its group and opens the next
 * one, and `now` decides which calendar day is open.
 */
#include "QuestCalls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"

using namespace localserver;
using nlohmann::ordered_json;

namespace {

constexpr int64_t kQuestDay = 86400;
// Rounds down to midnight UTC and adds an hour: 1900000000 % 86400 is 64000, which gives
// 1899936000 + 3600 = 1899939600. Adding `kQuestDay` then lands at 01:00 of the next day, well
// away from the change of day.
constexpr int64_t kQuestStart = 1'900'000'000 - 1'900'000'000 % kQuestDay + 3600;  // 01:00 of a day
const char* kQuestUser = "U1-000000012345";

// Each group has one active quest at a time, except HIDDEN, which is not active on register and
// exists to be refused. Q1 also offers "rubies", which `resources` does not list. The lists of BOX
// are parallel: its first entry is 2 of the item BOLT_4, its second 50 of the resource gold.
const char* kQuestCallsData = R"({"gameData": {
  "resources": {"gems": {"id": "gems", "initial": 20}, "gold": {"id": "gold", "initial": 0}},
  "boosters": {"BOLT_4": {"id": "BOLT_4"}},
  "questGroups": {
    "DEFAULT_QUEST": {"id": "DEFAULT_QUEST", "start_date": 0, "end_date": 2147483647, "active_on_register": true,
                      "active_quests": 1, "manager": "LOCAL", "quests": ["Q1", "Q2"]},
    "DAILY_QUEST": {"id": "DAILY_QUEST", "start_date": 0, "end_date": 2147483647, "active_on_register": true,
                    "active_quests": 1, "manager": "DAILY", "quests": ["D1", "D2"]},
    "HIDDEN": {"id": "HIDDEN", "start_date": 0, "end_date": 2147483647, "active_on_register": false, "quests": ["Q1"]}},
  "quests": {
    "Q1": {"id": "Q1", "reward_resource": ["gems", "rubies"], "reward_amount": [20, 99], "reward_gacha": "none"},
    "Q2": {"id": "Q2", "reward_resource": ["gold"], "reward_amount": [5], "reward_gacha": "none"},
    "D1": {"id": "D1", "resolved_at_server": true, "reward_resource": ["gems"], "reward_amount": [10], "reward_gacha": "none"},
    "D2": {"id": "D2", "resolved_at_server": true, "reward_resource": ["none"], "reward_amount": [1], "reward_gacha": "BOX"}},
  "questGachas": {"BOX": {"id": "BOX", "types": ["ITEMS", "RESOURCES"], "items": ["BOLT_4", "gold"], "values": [2, 50]}}}})";

class QuestCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(db.Open(":memory:", &error)) << error;
        ASSERT_TRUE(db.CreateAccount(kQuestUser, "phone", kQuestStart));
        ASSERT_TRUE(db.CreateSession("S-1", kQuestUser, kQuestStart));
        // The returned object is the one the helpers use. Its clock callback reads `now` through
        // `this`, so advancing the field moves the calendar without registering again.
        calls = RegisterQuestCalls(router, db, ordered_json::parse(kQuestCallsData), &error, [this] { return now; });
        ASSERT_TRUE(calls) << error;
    }
    ordered_json Claim(const std::string& group, const std::string& quest, const std::string& session = "S-1") {
        return calls->Claim({{"session", session}, {"quest_group", group}, {"quest_id", quest}});
    }
    ordered_json Refresh() { return calls->Refresh({{"session", "S-1"}}); }
    // Maps success to 0 and looks at `errorCode` only for other results, so one comparison can
    // check either outcome.
    static int Code(const ordered_json& reply) { return reply["result"] == 1 ? 0 : reply["errorCode"].get<int>(); }

    Database db;
    CallRouter router{"secret", &db};
    int64_t now = kQuestStart;
    std::shared_ptr<QuestCalls> calls;
};

}  // namespace

TEST_F(QuestCallsTest, AnAccountHoldsTheGroupsActiveOnRegisterWithTheirQuestsInOrder) {
    ordered_json reply = Refresh();
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    const ordered_json& groups = reply["dynamicData"]["questGroups"];
    // Three groups are defined, but HIDDEN is left out.
    EXPECT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups["DEFAULT_QUEST"]["quests"], ordered_json::parse(R"(["Q1", "Q2"])"));
    EXPECT_EQ(groups["DAILY_QUEST"]["template_id"], "DAILY_QUEST");
    const ordered_json& quests = reply["dynamicData"]["quests"];
    EXPECT_EQ(quests["D1"]["template_id"], "D1");
    EXPECT_EQ(quests["D1"]["is_completed"], true);  // today's day
    EXPECT_EQ(quests["D2"]["is_completed"], false);
    EXPECT_EQ(quests["Q1"]["is_completed"], false);  // the client checks its own goals
    // No player record was stored beforehand, so this is the `initial` amount of the game data.
    EXPECT_EQ(reply["player"]["resources"]["gems"], 20);
}

TEST_F(QuestCallsTest, AClaimGrantsTheGameDatasRewardsOnceAndInOrder) {
    EXPECT_EQ(Code(Claim("DEFAULT_QUEST", "Q2")), 1102);  // not the active quest yet
    ordered_json reply = Claim("DEFAULT_QUEST", "Q1");
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    // The initial 20 plus Q1's 20.
    EXPECT_EQ(reply["player"]["resources"]["gems"], 40);
    EXPECT_FALSE(reply["player"]["resources"].contains("rubies"));  // no resource of the game
    EXPECT_EQ(reply["dynamicData"]["questGroups"]["DEFAULT_QUEST"]["quests"], ordered_json::parse(R"(["Q2"])"));
    EXPECT_FALSE(reply["dynamicData"]["quests"].contains("Q1"));
    EXPECT_TRUE(reply["questGachaReward"]["gacha"].empty());
    // Q1 has left the group by now, and a quest already claimed answers 1103, unlike the 1102 of
    // one whose turn has not come.
    EXPECT_EQ(Code(Claim("DEFAULT_QUEST", "Q1")), 1103);
    EXPECT_EQ(Code(Claim("DEFAULT_QUEST", "Q2")), 0);
    // Read from the database and not from the reply, which shows that the grant was saved: initial
    // 0 plus Q2's 5.
    EXPECT_EQ(LoadPlayerRecord(db, ordered_json::object(), kQuestUser)["resources"]["gold"], 5);
}

TEST_F(QuestCallsTest, RefusedClaimsChangeNothing) {
    // Code 1100 answers an unknown group, a group the account does not hold, and a quest that
    // belongs to another group. D2 is both behind D1 and a day early, and its 1102 shows that the
    // order in the group is checked before the day.
    struct Case {
        ordered_json parameters;
        int code;
    } cases[] = {
        {{{"session", "S-9"}, {"quest_group", "DEFAULT_QUEST"}, {"quest_id", "Q1"}}, 100},
        {{{"session", "S-1"}, {"quest_group", "DEFAULT_QUEST"}}, 11},
        {{{"session", "S-1"}, {"quest_group", "NOPE"}, {"quest_id", "Q1"}}, 1100},
        {{{"session", "S-1"}, {"quest_group", "HIDDEN"}, {"quest_id", "Q1"}}, 1100},
        {{{"session", "S-1"}, {"quest_group", "DAILY_QUEST"}, {"quest_id", "Q1"}}, 1100},
        {{{"session", "S-1"}, {"quest_group", "DAILY_QUEST"}, {"quest_id", "D2"}}, 1102},
    };
    for (const auto& c : cases) EXPECT_EQ(Code(calls->Claim(c.parameters)), c.code) << c.parameters.dump();
    // A direct call lets the ParameterError through, so a parameter of the wrong type is expected
    // as an exception and not as a code.
    EXPECT_THROW(calls->Claim({{"session", "S-1"}, {"quest_group", 3}, {"quest_id", "Q1"}}), ParameterError);
    EXPECT_EQ(Refresh()["player"]["resources"]["gems"], 20);
}

TEST_F(QuestCallsTest, TheDailyCalendarOpensOneDayAtATimeAndStartsAgainAfterItsLastDay) {
    ASSERT_EQ(Code(Claim("DAILY_QUEST", "D1")), 0);
    ordered_json reply = Refresh();
    EXPECT_EQ(reply["dynamicData"]["quests"]["D2"]["is_completed"], false);
    // With D1 claimed, D2 is the active quest, so the refusal now comes from the day: 1101 where
    // it would have been 1102 before.
    EXPECT_EQ(Code(Claim("DAILY_QUEST", "D2")), 1101);  // tomorrow
    now += kQuestDay;
    reply = Refresh();
    EXPECT_EQ(reply["dynamicData"]["quests"]["D2"]["is_completed"], true);
    reply = Claim("DAILY_QUEST", "D2");
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    // D2's own resource is "none", so its whole reward comes from BOX, which gives both of its
    // entries and not one picked from them.
    EXPECT_EQ(reply["questGachaReward"]["gacha"].size(), 2u);
    EXPECT_EQ(reply["questGachaReward"]["gacha"][0]["type"], "ITEMS");
    EXPECT_EQ(reply["questGachaReward"]["gacha"][0]["json"], "BOLT_4");
    EXPECT_EQ(reply["dynamicData"]["items"]["BOLT_4"]["quantity"], 2);
    EXPECT_EQ(reply["player"]["resources"]["gold"], 50);
    // Initial 20 plus D1's 10; D2 adds no gems.
    EXPECT_EQ(reply["player"]["resources"]["gems"], 30);
    // A new calendar, opening tomorrow.
    const ordered_json& days = reply["dynamicData"]["questGroups"]["DAILY_QUEST"]["quests"];
    // Claiming the last day refills the group at once under ids with the suffix "_2", which keeps
    // the new round apart from the claimed D1 and D2. `days` refers into `reply`, so `reply` must
    // not be assigned again before this check.
    EXPECT_EQ(days, ordered_json::parse(R"(["D1_2", "D2_2"])"));
    EXPECT_EQ(reply["dynamicData"]["quests"]["D1_2"]["is_completed"], false);
    now += kQuestDay;
    EXPECT_EQ(Refresh()["dynamicData"]["quests"]["D1_2"]["is_completed"], true);
}

TEST_F(QuestCallsTest, TheLoginAndTheRegisterAnswerTheAccountsQuests) {
    CallRouter login("secret", &db);
    // A stand-alone login handler whose reply has no quests. Its `errorCode` of 99 beside `result`
    // 1 must not make the answer count as failed.
    login.Register("User/Login", [](const ordered_json&) {
        return ordered_json{{"result", 1}, {"errorCode", 99}, {"player", {{"id_user", kQuestUser}}},
                            {"dynamicData", {{"progress", ordered_json::object()}}}};
    });
    // Registering the quest calls on the same router is what adds the quests to the login's
    // answer. The stub's "progress" must still be there, so the dynamic data is extended and not
    // replaced.
    ASSERT_TRUE(RegisterQuestCalls(login, db, ordered_json::parse(kQuestCallsData), nullptr, [this] { return now; }));
    const std::string data = R"({"id_user":"U1-000000012345"})";
    Reply reply = login.HandleCall(
        "User/Login", platform::EncodeForm({{"data", data}, {"data2", platform::Crypto::Md5Hex(data + "secret")}}));
    ordered_json body = ordered_json::parse(reply.body);
    ASSERT_EQ(body["result"], 1) << reply.body;
    EXPECT_TRUE(body["dynamicData"].contains("progress"));
    EXPECT_EQ(body["dynamicData"]["questGroups"]["DEFAULT_QUEST"]["quests"], ordered_json::parse(R"(["Q1", "Q2"])"));
    EXPECT_EQ(body["dynamicData"]["quests"]["D1"]["is_completed"], true);
}
