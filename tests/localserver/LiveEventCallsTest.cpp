/*
 * Tests claims of live event rewards and the keeping of sale records, on a fresh in-memory
 * database that holds one account and one session. Claims go straight to the handler as JSON
 * parameters, except in the routing test, which sends signed form data through a router. The
 * handler built by the fixture reads the time through a callback onto `now`, so a test moves
 * between events by assigning that field before it claims. Prizes are checked in the reply and, in
 * one test, in the stored player record as well.
 */
#include "LiveEventCalls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "TestSupport.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"

using namespace localserver;
using nlohmann::ordered_json;

namespace {

constexpr int64_t kStart = 1'900'000'000;
// The window repeats the HARVEST dates of the game data below: 1900000000 + 7 * 86400 =
// 1900604800. Change both together, or the boundary cases no longer sit on the edges.
constexpr int64_t kEnd = kStart + 7 * 86400;

// The objectives of HARVEST rise from 100 to 500 to 2000, which lets the tests claim below and
// above an earlier reward. `items` and `items_amounts` are parallel lists: R3 gives 1 BOLT_2 and 3
// EVENT_100.
const char* kGameData = R"({"gameData": {
  "events": {
    "HARVEST": {"id": "HARVEST", "start_date": 1900000000, "end_date": 1900604800},
    "WINTER": {"id": "WINTER", "start_date": 1800000000, "end_date": 1800604800}},
  "eventRewards": {
    "R1": {"id": "R1", "event_id": "HARVEST", "objective": 100.0, "items": ["BOLT_2"], "items_amounts": [2], "gems": 0},
    "R2": {"id": "R2", "event_id": "HARVEST", "objective": 500.0, "items": [], "items_amounts": [], "gems": 20},
    "R3": {"id": "R3", "event_id": "HARVEST", "objective": 2000.0, "items": ["BOLT_2", "EVENT_100"], "items_amounts": [1, 3], "gems": 50},
    "W1": {"id": "W1", "event_id": "WINTER", "objective": 10.0, "items": [], "items_amounts": [], "gems": 5}}}})";

class LiveEventCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(db.Open(":memory:", &error)) << error;
        ASSERT_TRUE(db.CreateAccount("U1-000000012345", "phone", kStart));
        ASSERT_TRUE(db.CreateSession("S-1", "U1-000000012345", kStart));
        // The callback captures `this` and reads `now` whenever it is called, so a later change of
        // the field takes effect without building the object again.
        calls = std::make_unique<LiveEventCalls>(db, ordered_json::parse(kGameData), [this] { return now; });
        ASSERT_TRUE(calls->Open(&error)) << error;
    }
    ordered_json Claim(const std::string& eventId, const std::string& rewardId, const std::string& session = "S-1") {
        return calls->ClaimReward({{"session", session}, {"live_event_id", eventId}, {"live_reward_id", rewardId}});
    }
    // 0 stands for success, otherwise the reply's error code. `errorCode` is read only when
    // `result` is not 1, so a successful reply need not carry one.
    static int Code(const ordered_json& reply) { return reply["result"] == 1 ? 0 : reply["errorCode"].get<int>(); }

    Database db;
    int64_t now = kStart + 3600;
    // Declared after `db`, so it is destroyed first and does not outlive the database it was built
    // on.
    std::unique_ptr<LiveEventCalls> calls;
};

TEST_F(LiveEventCallsTest, AClaimSetsTheAccountsLiveEventFieldsAndAddsThePrizes) {
    ordered_json reply = Claim("HARVEST", "R1");
    ASSERT_EQ(reply["result"], 1) << reply.dump();
    EXPECT_EQ(reply["player"]["live_event_id"], "HARVEST");
    EXPECT_EQ(reply["player"]["live_event_reward_id"], "R1");
    EXPECT_EQ(reply["player"]["live_event_reward_time"], now);
    EXPECT_EQ(reply["dynamicData"]["items"]["BOLT_2"]["quantity"], 2);

    // Prizes add up over claims: R1 left 2 BOLT_2 and no gems, so R3's 1 BOLT_2 and 50 gems make 3
    // and 50.
    now += 60;
    reply = Claim("HARVEST", "R3");
    ASSERT_EQ(reply["result"], 1) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 50);
    EXPECT_EQ(reply["player"]["live_event_reward_id"], "R3");
    EXPECT_EQ(reply["dynamicData"]["items"]["BOLT_2"]["quantity"], 3) << "added to what the account holds";
    EXPECT_EQ(reply["dynamicData"]["items"]["EVENT_100"]["quantity"], 3);
    EXPECT_EQ(reply["dynamicData"]["items"]["EVENT_100"]["templateId"], "EVENT_100");
}

TEST_F(LiveEventCallsTest, ThePrizeLandsInTheAccountRecordTheLoginAnswers) {
    // A record is stored first so that the prize has something to merge into: 7 gems plus the 20
    // of R2 make 27, while the coins, which R2 does not mention, must stay.
    ASSERT_EQ(StorePlayerRecord(db, "U1-000000012345",
                                {{"id_user", "U1-000000012345"}, {"resources", {{"gems", 7}, {"coins", 3}}}}),
              true);
    ASSERT_EQ(Code(Claim("HARVEST", "R2")), 0);
    ordered_json stored = LoadPlayerRecord(db, ordered_json::object(), "U1-000000012345");
    EXPECT_EQ(stored["resources"]["gems"], 27);
    EXPECT_EQ(stored["resources"]["coins"], 3) << "the other resources are kept";
    EXPECT_EQ(stored["live_event_reward_id"], "R2");
}

TEST_F(LiveEventCallsTest, ARewardIsClaimedOnceAndNeverBelowTheLastClaimOfTheEvent) {
    ASSERT_EQ(Code(Claim("HARVEST", "R2")), 0);
    // Code 11 covers both refusals: the same reward again, and R1, whose objective of 100 lies
    // below the 500 of R2 although R1 itself was not claimed.
    EXPECT_EQ(Code(Claim("HARVEST", "R2")), 11);
    EXPECT_EQ(Code(Claim("HARVEST", "R1")), 11);
    ordered_json reply = Claim("HARVEST", "R3");
    ASSERT_EQ(Code(reply), 0);
    // 20 gems from R2 and 50 from R3. Had the repeated R2 paid as well, this would be 90.
    EXPECT_EQ(reply["player"]["resources"]["gems"], 70);
}

TEST_F(LiveEventCallsTest, AClaimOfAnEarlierRunDoesNotCountInTheNextEvent) {
    now = 1'800'000'100;
    ASSERT_EQ(Code(Claim("WINTER", "W1")), 0);
    now = kStart + 10;
    ordered_json reply = Claim("HARVEST", "R1");
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    // R1 gives no gems, so these are still the 5 of W1.
    EXPECT_EQ(reply["player"]["resources"]["gems"], 5);
}

TEST_F(LiveEventCallsTest, BadClaimsAreRefusedAndChangeNothing) {
    // `time` becomes the clock of its case. The two date cases lie one second outside the window
    // with parameters that are otherwise valid, so only the date can cause their refusal.
    struct Case {
        const char* name;
        ordered_json parameters;
        int64_t time;
        int code;
    } cases[] = {
        {"no session", {{"live_event_id", "HARVEST"}, {"live_reward_id", "R1"}}, kStart, 100},
        {"unknown session", {{"session", "S-9"}, {"live_event_id", "HARVEST"}, {"live_reward_id", "R1"}}, kStart, 100},
        {"no reward id", {{"session", "S-1"}, {"live_event_id", "HARVEST"}}, kStart, 11},
        {"unknown reward", {{"session", "S-1"}, {"live_event_id", "HARVEST"}, {"live_reward_id", "R9"}}, kStart, 11},
        {"reward of another event", {{"session", "S-1"}, {"live_event_id", "HARVEST"}, {"live_reward_id", "W1"}}, kStart, 11},
        {"event not started", {{"session", "S-1"}, {"live_event_id", "HARVEST"}, {"live_reward_id", "R1"}}, kStart - 1, 11},
        {"event over", {{"session", "S-1"}, {"live_event_id", "HARVEST"}, {"live_reward_id", "R1"}}, kEnd + 1, 11},
        {"numbers for texts", {{"session", "S-1"}, {"live_event_id", 1}, {"live_reward_id", 2}}, kStart, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        now = c.time;
        ordered_json reply;
        // No router stands between the test and the handler here, so a ParameterError has to be
        // turned into a reply before thrown and returned refusals can be checked alike.
        try {
            reply = calls->ClaimReward(c.parameters);
        } catch (const ParameterError&) {
            reply = FailReply(11);  // as the router answers a parameter of the wrong type
        }
        EXPECT_EQ(reply["result"], 2);
        EXPECT_EQ(reply["errorCode"], c.code);
    }
    now = kEnd;
    EXPECT_EQ(Code(Claim("HARVEST", "R1")), 0) << "the end date is included, and nothing was claimed before";
}

TEST_F(LiveEventCallsTest, TheCallIsRoutedWithTheContentsGameDataOnceRegistered) {
    // This router is separate from the fixture's `calls` and gets its game data from the content
    // directory instead of `kGameData`, hence the different event ids.
    CallRouter router("secret");
    std::string error;
    ASSERT_TRUE(RegisterLiveEventCalls(router, db, testsupport::ContentRoot(), &error)) << error;
    auto call = [&](const std::string& data) {
        // `data2` is the MD5 of the exact JSON text followed by the router's secret, so both
        // fields must be built from the same string.
        return ordered_json::parse(router.HandleCall("/LiveEvent/ClaimReward",
                                                     platform::EncodeForm({{"data", data},
                                                                           {"data2", platform::Crypto::Md5Hex(data + "secret")}}))
                                       .body);
    };
    // The whole reply is compared, so an extra field in the refusal would fail too.
    EXPECT_EQ(call(R"({"session":"S-9","live_event_id":"EVENT_HARVEST","live_reward_id":"EVENT_HARVEST_REWARD_1"})"),
              ordered_json::parse(R"({"result":2,"errorCode":100})"));
    ordered_json reply = call(R"({"session":"S-1","live_event_id":"EVENT_HARVEST","live_reward_id":"NONE"})");
    EXPECT_EQ(reply["errorCode"], 11);
}

TEST_F(LiveEventCallsTest, SalesRecordsAreKeptPerAccountAsTheDynamicDataGivesThem) {
    ordered_json sale = {{"id", "SALE_X"}, {"in_app", "com.orchard.x"}, {"start_time", 10}, {"end_time", 20},
                         {"sale_description", "X"}, {"only_event", false}};
    EXPECT_TRUE(calls->StoreSale("U1-000000012345", sale));
    // Storing under an id already present replaces the record: three successful stores leave two
    // members, and SALE_X ends with `end_time` 30.
    sale["end_time"] = 30;
    EXPECT_TRUE(calls->StoreSale("U1-000000012345", sale));
    EXPECT_TRUE(calls->StoreSale("U1-000000012345", {{"id", "SALE_Y"}}));
    EXPECT_FALSE(calls->StoreSale("U1-000000012345", {{"in_app", "no id"}}));
    ordered_json member = calls->SalesMember("U1-000000012345");
    ASSERT_EQ(member.size(), 2u);
    EXPECT_EQ(member["SALE_X"], sale);
    EXPECT_TRUE(calls->SalesMember("someone else").empty());
}

}  // namespace
