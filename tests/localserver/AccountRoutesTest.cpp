/*
 * Runs the local server's account routes end to end, against a database in memory. Call builds a
 * signed request as the client does, passes it to the router and returns the parsed reply, while
 * Code reduces a reply to 1 or its error code. Tests follow an account through linking, profile
 * changes, purchases and ranking, and some read or write the stored player record directly to
 * check or prepare a state. The accounts and their sessions must exist before a call, because each
 * route checks the session. PremiumPrice, which sets the cost of purchases, is also tested by
 * itself.
 */
#include "AccountRoutes.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CallRouter.h"
#include "Database.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"

using namespace localserver;
using nlohmann::ordered_json;

namespace {

// gems are the premium resource; gold costs 1 gem per 100 by steps up to 1000, then 5.
const char* kDefinitions = R"({
  "gems": {"id": "gems", "premium": true, "initial": 50},
  "gold": {"id": "gold", "initial": 10, "premium_conversion_range": [100, 1000],
           "premium_conversion_value": [1, 5], "min_warehouse_capacity": 500},
  "wood": {"id": "wood", "interpolate_conversion": true, "premium_conversion_range": [0, 100, 1000],
           "premium_conversion_value": [0, 1, 5], "min_warehouse_capacity": 1000}
})";

class AccountRoutesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Each test gets a new fixture and so an empty database of its own; nothing carries over
        // from one test to the next.
        ASSERT_TRUE(database.Open(":memory:", &error)) << error;
        RegisterAccountRoutes(router, database, ordered_json::parse(kDefinitions));
        // Only the accounts and sessions are made here. Neither player has a stored record yet,
        // which the ranking tests depend on.
        ASSERT_TRUE(database.CreateAccount("U-alice", "test", 1));
        ASSERT_TRUE(database.CreateSession("S-alice", "U-alice", 1));
        ASSERT_TRUE(database.CreateAccount("U-bob", "test", 1));
        ASSERT_TRUE(database.CreateSession("S-bob", "U-bob", 1));
    }
    // A signed call; the session first, as the client sends it.
    ordered_json Call(const std::string& path, ordered_json parameters, const std::string& session = "S-alice") {
        ordered_json data = {{"session", session}};
        // The parameters are merged after the session, so one that is itself named "session"
        // replaces it. The test of wrong types uses this to send a number there.
        if (parameters.is_object()) data.update(parameters);
        // Serialized once, because the signature covers these exact bytes followed by the secret.
        // Dumping again after a change would leave the two fields out of step. The secret must
        // equal the one the router is built with.
        std::string text = data.dump();
        Reply reply = router.HandleCall(
            path, platform::EncodeForm({{"data", text}, {"data2", platform::Crypto::Md5Hex(text + "s3cr3t")}}));
        // A refusal also arrives with status 200; success or failure is told by the body alone.
        EXPECT_EQ(reply.status, 200);
        return ordered_json::parse(reply.body);
    }
    // Success gives 1 and anything else gives the error code, so a table can hold both kinds of
    // outcome in one number.
    static int Code(const ordered_json& reply) { return reply["result"] == 1 ? 1 : reply["errorCode"].get<int>(); }

    // Declared before the router, so it is destroyed after it and outlives the routes that work on
    // it.
    Database database;
    CallRouter router{"s3cr3t"};
};

}  // namespace

TEST_F(AccountRoutesTest, EveryCallRefusesAMissingOrUnknownSession) {
    // The calls carry none of their own parameters, so the answer 100 also shows that the session
    // is checked ahead of them. The last path keeps its leading slash, as the router gets it in
    // that form.
    for (const char* path : {"User/CheckLink", "User/UpdateLink", "User/UpdateToken", "User/UpdateNick",
                             "User/ChangeAvatar", "User/ConvertResource", "User/FillWarehouse", "Progress/Set",
                             "/User/RefreshRanking"}) {
        EXPECT_EQ(Call(path, ordered_json::object(), "S-nobody"), ordered_json::parse(R"({"result":2,"errorCode":100})")) << path;
        EXPECT_EQ(Code(Call(path, ordered_json::object(), "")), 100) << path;
    }
}

TEST_F(AccountRoutesTest, AnUnlinkedIdIsAskedToLinkAndALinkIsThenFound) {
    // Code 1902 means that the id is linked to no account, while 1901 below means that it belongs
    // to a different one.
    EXPECT_EQ(Code(Call("User/CheckLink", {{"id", "G-1"}})), 1902);
    auto linked = Call("User/UpdateLink",
                       {{"id", "G-1"}, {"idUser", "U-alice"}, {"socialNetwork", "GooglePlay"}, {"forceOverride", false}});
    ASSERT_EQ(Code(linked), 1);
    // Only the id and the network were sent; the remaining fields are stored as empty texts, not
    // left out.
    EXPECT_EQ(linked["player"]["social_network_data"]["GooglePlay"],
              ordered_json::parse(R"({"id":"G-1","social_network":"GooglePlay","real_name":"","email":"","extra":""})"));
    auto check = Call("User/CheckLink", {{"id", "G-1"}});
    EXPECT_EQ(Code(check), 1);
    EXPECT_EQ(check["player"]["id_user"], "U-alice");
    EXPECT_EQ(Code(Call("User/CheckLink", {{"id", "G-1"}}, "S-bob")), 1901) << "linked to another account";
}

TEST_F(AccountRoutesTest, ALinkHeldByAnotherAccountMovesOnlyWhenForced) {
    // forceOverride is left out here and in the next attempt. Missing counts as false, so the
    // second account is refused until it sets the flag.
    ASSERT_EQ(Code(Call("User/UpdateLink", {{"id", "G-1"}, {"idUser", "U-alice"}, {"socialNetwork", "GooglePlay"}})), 1);
    ordered_json bob = {{"id", "G-1"}, {"idUser", "U-bob"}, {"socialNetwork", "GooglePlay"}};
    EXPECT_EQ(Code(Call("User/UpdateLink", bob, "S-bob")), 1901);
    bob["forceOverride"] = true;
    EXPECT_EQ(Code(Call("User/UpdateLink", bob, "S-bob")), 1);
    EXPECT_EQ(Code(Call("User/CheckLink", {{"id", "G-1"}}, "S-bob")), 1);
    // A forced link moves: it must vanish from the first account, or one id would lead to two
    // players.
    EXPECT_TRUE(LoadPlayerRecord(database, ordered_json::object(), "U-alice")["social_network_data"].empty());
    // This call runs in the first account's session but names the second account, so it is refused
    // although G-2 is free.
    EXPECT_EQ(Code(Call("User/UpdateLink", {{"id", "G-2"}, {"idUser", "U-bob"}, {"socialNetwork", "GooglePlay"}})), 11)
        << "a link is made only for the session's own account";
}

TEST_F(AccountRoutesTest, NickAvatarTokenProgressAndRanking) {
    EXPECT_EQ(Call("User/UpdateNick", {{"nick", "Alice"}})["player"]["nick"], "Alice");
    EXPECT_EQ(Code(Call("User/UpdateNick", {{"nick", ""}})), 900);
    EXPECT_EQ(Call("User/ChangeAvatar", {{"avatar", "fox"}})["player"]["avatar"], "fox");
    auto token = Call("User/UpdateToken", {{"id_user", "U-alice"}, {"platform", "ANDROID"}, {"token", "T-1"},
                                           {"language", "English"}});
    EXPECT_EQ(Code(token), 1);
    EXPECT_EQ(token["session"], "S-alice");
    // The token is kept as JSON text in a document of its own under the account, apart from the
    // player record.
    EXPECT_EQ(ordered_json::parse(*database.LoadDocument("U-alice", "push_token"))["token"], "T-1");
    EXPECT_EQ(Code(Call("User/UpdateToken", {{"id_user", "U-bob"}, {"token", "T-1"}})), 11);
    // The parameter is current_level, but the reply writes currentLevel, nested under the
    // chapter's name, in the shape of the client's dynamic data.
    auto progress = Call("Progress/Set", {{"chapter", "tutorial_Main"}, {"current_level", 100000}});
    EXPECT_EQ(progress["dynamicData"], ordered_json::parse(
                                           R"({"progress":{"tutorial_Main":{"id":"tutorial_Main","currentLevel":100000}}})"));
    EXPECT_EQ(Code(Call("Progress/Set", {{"chapter", "tutorial_Main"}, {"current_level", "3"}})), 11);
    auto ranking = Call("/User/RefreshRanking", ordered_json::object());
    // The nick set at the top is still in place, so the refused empty nick did not overwrite it.
    EXPECT_EQ(ranking["rankingData"]["rankings"]["elo"]["ranking"][0]["nick"], "Alice");
}

TEST_F(AccountRoutesTest, ConvertingBuysWithThePremiumResourceOnlyWhenItExceedsThePrice) {
    // The player starts with 50 gems and 10 gold. A hundred gold costs 1 gem, leaving 49 and 110;
    // wood has no initial amount and starts at 0.
    auto bought = Call("User/ConvertResource", {{"resource", "gold"}, {"amount", 100}});
    ASSERT_EQ(Code(bought), 1);
    EXPECT_EQ(bought["player"]["resources"], ordered_json::parse(R"({"gems":49,"gold":110,"wood":0})"));
    struct Case {
        ordered_json parameters;
        int code;
    };
    // The cases share one account and run in order. The first spends 5 gems and the others are
    // refused, so none depends on what a later one would cost.
    const Case cases[] = {
        {{{"resource", "gold"}, {"amount", 1000}}, 1},   // 5 gems of 49
        {{{"resource", "stone"}, {"amount", 10}}, 902},  // no such resource
        {{{"resource", "gems"}, {"amount", 10}}, 11},    // the premium resource itself
        {{{"resource", "gold"}, {"amount", -5}}, 11},
        {{{"resource", "gold"}, {"amount", "5"}}, 11},
    };
    for (const auto& c : cases) EXPECT_EQ(Code(Call("User/ConvertResource", c.parameters)), c.code) << c.parameters;
    ordered_json player = LoadPlayerRecord(database, ordered_json::object(), "U-alice");
    // A thousand gold costs 5 gems, so the player now holds exactly the price. The balance has to
    // be greater than that, and 6 would be the least that works.
    player["resources"]["gems"] = 5;
    StorePlayerRecord(database, "U-alice", player);
    EXPECT_EQ(Code(Call("User/ConvertResource", {{"resource", "gold"}, {"amount", 1000}})), 904)
        << "exactly the price is not enough";
}

TEST_F(AccountRoutesTest, FillingTopsAResourceUpToItsCapacity) {
    // Without a percentage the target is the full capacity of 500. The 490 missing units are
    // bought, not 500, and lie below the step at 1000, so the price is 1.
    auto filled = Call("User/FillWarehouse", {{"resource", "gold"}});
    ASSERT_EQ(Code(filled), 1);
    EXPECT_EQ(filled["player"]["resources"]["gold"], 500);
    EXPECT_EQ(filled["player"]["resources"]["gems"], 49) << "490 gold by steps costs 1";
    // Gold is already at capacity, so there is nothing to buy and the call is refused instead of
    // succeeding at no cost.
    EXPECT_EQ(Code(Call("User/FillWarehouse", {{"resource", "gold"}})), 905);
    // 55 % of 1000 is a target of 550, all of it missing. Halfway between 100 and 1000 the price
    // is halfway between 1 and 5, so 3 gems go and 46 remain.
    auto half = Call("User/FillWarehouse", {{"resource", "wood"}, {"percentage", 55.0}});
    EXPECT_EQ(half["player"]["resources"]["wood"], 550);
    EXPECT_EQ(half["player"]["resources"]["gems"], 46) << "550 wood interpolated costs 3";
    EXPECT_EQ(Code(Call("User/FillWarehouse", {{"resource", "stone"}})), 902);
}

TEST(PremiumPriceTest, StepsAndInterpolationAsTheWalletComputesThem) {
    auto steps = ordered_json::parse(R"({"premium_conversion_range":[60,3600],"premium_conversion_value":[1,10]})");
    // A copy with the same ranges and values, so that differences between the two in the table
    // come from the flag alone.
    auto line = steps;
    line["interpolate_conversion"] = true;
    auto three = ordered_json::parse(
        R"({"interpolate_conversion":true,"premium_conversion_range":[0,100,1000],"premium_conversion_value":[0,1,5]})");
    struct Case {
        const ordered_json* definition;
        int amount, price;
    };
    // By steps, the price is that of the highest bound reached: 30 costs 0, 1830 still 1, and 7200
    // stays at 10. Interpolated prices are rounded up: 61 is just over 1 and costs 2, and 1830
    // gives 1 + 9 * 1770 / 3540 = 5.5, so 6. Past the last bound they keep growing, to 20 for
    // 7200.
    const Case cases[] = {{&steps, 30, 0},   {&steps, 60, 1},    {&steps, 1830, 1},  {&steps, 3600, 10},
                          {&steps, 7200, 10}, {&line, 30, 1},     {&line, 60, 1},     {&line, 61, 2},
                          {&line, 1830, 6},   {&line, 3600, 10},  {&line, 7200, 20},  {&three, 50, 1},
                          {&three, 550, 3},   {&three, 1000, 5},  {&three, 2000, 10}, {&steps, -1, 0}};
    for (const auto& c : cases) EXPECT_EQ(PremiumPrice(*c.definition, c.amount), c.price) << c.amount;
}

// Every parameter is read by its type: one of another type is answered with
// its name, and the account is left as it was.
TEST_F(AccountRoutesTest, AParameterOfTheWrongTypeIsNamedAndChangesNothing) {
    // Taken before the bad calls because a first ranking call gives the account its starting
    // rating. Done later, that change would look like an effect of the refused calls.
    const ordered_json before = Call("/User/RefreshRanking", ordered_json::object());
    struct Case {
        const char* path;
        ordered_json parameters;
        const char* message;
    } cases[] = {
        {"User/UpdateLink", {{"id", "G-1"}, {"idUser", "U-alice"}, {"socialNetwork", "GooglePlay"}, {"forceOverride", "yes"}},
         "the parameter \"forceOverride\" must be true or false"},
        {"User/FillWarehouse", {{"resource", "gold"}, {"percentage", "50"}}, "the parameter \"percentage\" must be a number"},
        {"User/ConvertResource", {{"resource", "gold"}, {"amount", 1.5}}, "the parameter \"amount\" must be an integer"},
        {"User/ConvertResource", {{"resource", "gold"}, {"amount", 4294967296}},
         "the parameter \"amount\" must be from -2147483648 to 2147483647"},
        {"User/UpdateNick", {{"nick", {{"first", "x"}}}}, "the parameter \"nick\" must be a text"},
        {"Progress/Set", {{"chapter", "C"}, {"current_level", "3"}}, "the parameter \"current_level\" must be an integer"},
        {"User/CheckLink", {{"session", 7}}, "the parameter \"session\" must be a text"},
    };
    // No value is converted to fit: "50" is not read as a number and 1.5 is not cut to 1.
    // 4294967296 is 2 to the power 32 and would become 0 if narrowed to 32 bits, so the range is
    // checked as well as the type.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        ordered_json reply = Call(c.path, c.parameters);
        EXPECT_EQ(reply["result"], 2);
        EXPECT_EQ(reply["errorCode"], 11);
        // Read with a default, so a reply without a message fails the comparison and the loop goes
        // on to the next case.
        EXPECT_EQ(reply.value("message", ""), c.message);
    }
    EXPECT_EQ(Call("/User/RefreshRanking", ordered_json::object()), before);
    // The link request had a valid id, account and network. One bad flag must stop the whole call
    // before anything is stored.
    EXPECT_EQ(Code(Call("User/CheckLink", {{"id", "G-1"}})), 1902) << "no link was made";
}

TEST_F(AccountRoutesTest, TheRankingListsTheAccountsByRatingWithTheCallersPlace) {
    // The records are written directly to fix the ratings, and in ascending order, so the list has
    // to be sorted to put 1500 first.
    StorePlayerRecord(database, "U-alice", ordered_json::parse(R"({"id_user":"U-alice","nick":"Alice","elo":1200})"));
    StorePlayerRecord(database, "U-bob", ordered_json::parse(R"({"id_user":"U-bob","nick":"Bob","elo":1500})"));
    ASSERT_TRUE(database.CreateAccount("U-cy", "test", 1));
    ASSERT_TRUE(database.CreateSession("S-cy", "U-cy", 1));
    const ordered_json ranking = Call("/User/RefreshRanking", ordered_json::object())["rankingData"]["rankings"]["elo"];
    // Places count from 1, so the caller in second place stands at index 1 of the list.
    EXPECT_EQ(ranking["position"], 2);
    EXPECT_EQ(ranking["score"], 1200);
    // The third account exists and has a session, but it is not listed until it asks for the
    // ranking itself.
    ASSERT_EQ(ranking["ranking"].size(), 2u) << "an account never ranked has no rating yet";
    EXPECT_EQ(ranking["ranking"][0], ordered_json::parse(R"({"id_user":"U-bob","nick":"Bob","ranking_score":1500})"));
    // An account ranked for the first time enters with its starting rating.
    const ordered_json cy = Call("/User/RefreshRanking", ordered_json::object(), "S-cy")["rankingData"]["rankings"]["elo"];
    // The new entry comes last, so its starting rating does not outrank the 1200 above it.
    EXPECT_EQ(cy["position"], 3);
    EXPECT_EQ(cy["ranking"].size(), 3u);
    EXPECT_EQ(cy["ranking"][2]["id_user"], "U-cy");
}
