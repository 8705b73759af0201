/*
 * Tests the paid, rewarded and limited game calls: store purchases, premium levels, earnings,
 * video and drone prizes, and boosters. The fixture calls GameCalls directly on an in-memory
 * database with one account, 100 gems and a clock the test moves. Checks compare the reply with
 * what was stored, since a refused call must leave the record as it was. The last test runs two
 * threads that write the same player record, one through GameCalls and one through the account
 * routes.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "GameCalls.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"
#include "server/protocol/ErrorCodes.h"

using namespace localserver;
using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

constexpr int64_t kStart = 1'900'000'000;
constexpr const char* kUser = "U1-000000012345";

// The price list of a premium research holds one entry for each level to be gained: CHEF_1 costs
// 30 for level 1 and 60.5 for level 2. The dash in resource3 marks an unused slot of the pack.
const char* kGameData = R"({"gameData": {
  "resources": {"gems": {"id": "gems", "initial": 100, "premium": true}, "gold": {"id": "gold", "initial": 0}},
  "inApps": {
    "GEMS_PACK_1": {"id": "GEMS_PACK_1", "resource1": "gems", "amount1": 100, "resource2": "gold", "amount2": 5,
                    "resource3": "-", "amount3": 0}},
  "boosters": {"BOLT_2": {"id": "BOLT_2"}, "TIME_MACHINE": {"id": "TIME_MACHINE"}},
  "premiumResearches": {
    "CHEF_1": {"id": "CHEF_1", "max_level": 2, "prices": [[30.0, 60.5]], "is_in_app": false, "in_app": ""},
    "PRO_LICENSE": {"id": "PRO_LICENSE", "max_level": 1, "prices": [[0.0]], "is_in_app": true,
                    "in_app": "com.orchard.pro_license"}},
  "gameConfig": {"default": {"premium_multiply_cost": 20}},
  "config": {"config": {"video_wait_time": 3600, "video_base_amount": 10, "video_step_amount": 5}}}})";

class GameCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(db.Open(":memory:", &error)) << error;
        ASSERT_TRUE(db.CreateAccount(kUser, "phone", kStart));
        ASSERT_TRUE(db.CreateSession("S-1", kUser, kStart));
        // Kept by pointer so that a test can put in another instance with different settings. The
        // clock lambda reads now at each call.
        calls =
            std::make_unique<GameCalls>(db, ordered_json::parse(kGameData), settings, [this] { return now; });
        ASSERT_TRUE(calls->Open(&error)) << error;
        // Writes a stored player record, so each test starts from a known balance.
        SetGems(100);
    }
    static int Code(const ordered_json& reply) {
        return reply["result"] == 1 ? 0 : reply["errorCode"].get<int>();
    }
    // Reads the balance from the database and not from a reply, so it shows what was really kept.
    int64_t Gems() {
        return LoadPlayerRecord(db, ordered_json::object(), kUser)["resources"].value("gems", 0);
    }
    // Loads the whole record and changes just the gems, so the rest of it survives the write.
    void SetGems(int64_t gems) {
        ordered_json player = LoadPlayerRecord(db, ordered_json::object(), kUser);
        player["resources"]["gems"] = gems;
        ASSERT_TRUE(StorePlayerRecord(db, kUser, player));
    }
    // Inserts straight into the table, with the values in the order of its columns: account,
    // template, quantity.
    void GiveItems(const std::string& templateId, int quantity) {
        ASSERT_TRUE(
            db.Query("INSERT INTO account_items VALUES (?, ?, ?)",
                     {Database::Text(kUser), Database::Text(templateId), Database::Number(quantity)}));
    }
    // Works on a copy, so one set of parameters can be sent under several sessions.
    ordered_json With(ordered_json p, const std::string& session = "S-1") {
        p["session"] = session;
        return p;
    }

    Database db;
    // Three calls of a kind are allowed within 60 s, and a drone prize is 7 gems.
    GameCallSettings settings{3, 60, 7};
    // Equals 1900003600, the time that the premium level tests send as text.
    int64_t now = kStart + 3600;
    std::unique_ptr<GameCalls> calls;
};

using Method = ordered_json (GameCalls::*)(const ordered_json&);

}  // namespace

TEST_F(GameCallsTest, EveryCallRefusesAMissingOrUnknownSessionAndChangesNothing) {
    SetGems(500);
    const Method methods[] = {&GameCalls::ClaimInapp,       &GameCalls::ClaimVideoPrize,
                              &GameCalls::ConsumeBoost,     &GameCalls::LevelUpPremium,
                              &GameCalls::MultiplyEarnings, &GameCalls::DroneKill,
                              &GameCalls::DroneClaim};
    // Holds the parameters of several calls at once, so a refusal is due to the session and not to
    // something left out.
    const ordered_json parameters = {
        {"inApp", "GEMS_PACK_1"}, {"boostId", "BOLT_2"}, {"templateId", "CHEF_1"}, {"time", "1900003600"}};
    for (Method method : methods) {
        EXPECT_EQ(Code(((*calls).*method)(parameters)), ErrorCodes::ResultSessionNotFound);
        EXPECT_EQ(Code(((*calls).*method)(With(parameters, "S-unknown"))), ErrorCodes::ResultSessionNotFound);
    }
    EXPECT_EQ(Gems(), 500);
}

TEST_F(GameCallsTest, AnInAppClaimGrantsOnlyAVerifiedPurchaseAndOnlyOnce) {
    // The product exists but no purchase has been recorded, so the claim has nothing to stand on.
    EXPECT_EQ(Code(calls->ClaimInapp(With({{"inApp", "GEMS_PACK_1"}}))), ErrorCodes::InAppInvalidReceipt);
    std::string error;
    ASSERT_TRUE(calls->AddVerifiedPurchase(kUser, "GEMS_PACK_1", &error)) << error;
    // An unknown account and an unknown product are both refused before anything is recorded that
    // could be claimed.
    EXPECT_FALSE(calls->AddVerifiedPurchase("U-nobody-00000", "GEMS_PACK_1", &error));
    EXPECT_FALSE(calls->AddVerifiedPurchase(kUser, "GEMS_PACK_9", &error));
    EXPECT_EQ(error, "no in-app product GEMS_PACK_9 in the game data");

    ordered_json reply = calls->ClaimInapp(With({{"inApp", "GEMS_PACK_1"}}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 200);
    EXPECT_EQ(reply["player"]["resources"]["gold"], 5);
    // Compares text, so the order of the members counts. The pack's unused third slot gives no
    // prize.
    EXPECT_EQ(
        reply["prizes"].dump(),
        R"([{"type":"RESOURCES","json":"gems","value":100},{"type":"RESOURCES","json":"gold","value":5}])");
    EXPECT_EQ(reply["dynamicData"]["premiumResearches"], ordered_json::object());
    // The first claim used up the purchase. A product missing from the game data gets a different
    // error from one that is simply not paid for.
    EXPECT_EQ(Code(calls->ClaimInapp(With({{"inApp", "GEMS_PACK_1"}}))), ErrorCodes::InAppInvalidReceipt);
    EXPECT_EQ(Code(calls->ClaimInapp(With({{"inApp", "GEMS_PACK_9"}}))), ErrorCodes::InAppNotFound);
    EXPECT_EQ(Gems(), 200);

    // A premium research sold in the store gains its level through its product.
    ASSERT_TRUE(calls->AddVerifiedPurchase(kUser, "com.orchard.pro_license", &error)) << error;
    reply = calls->ClaimInapp(With({{"inApp", "com.orchard.pro_license"}}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["dynamicData"]["premiumResearches"]["PRO_LICENSE"]["level"], 1);
    // Reads the level back from the database, to show that it was stored and not merely put in the
    // reply.
    EXPECT_EQ(PremiumResearchesMember(db, kUser)["PRO_LICENSE"]["level"], 1);
}

// The current level picks the price: 100 - 30 = 70 for level 1, then 70 - 60 = 10 for level 2.
TEST_F(GameCallsTest, APremiumLevelCostsTheNextLevelsGemPriceUpToTheMaximum) {
    ordered_json reply = calls->LevelUpPremium(With({{"templateId", "CHEF_1"}, {"time", "1900003600"}}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 70);
    EXPECT_EQ(reply["dynamicData"].dump(),
              R"({"premiumResearches":{"CHEF_1":{"id":0,"templateId":"CHEF_1","level":1}}})");
    reply = calls->LevelUpPremium(With({{"templateId", "CHEF_1"}, {"time", "1900003600"}}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 10);  // 60.5, its fraction dropped
    EXPECT_EQ(PremiumResearchesMember(db, kUser)["CHEF_1"]["level"], 2);

    struct Case {
        ordered_json parameters;
        int code;
    };
    // Plenty of gems, so none of the refusals below can be for lack of them.
    SetGems(1000);
    const Case refused[] = {
        {{{"templateId", "CHEF_1"}, {"time", "1900003600"}}, ErrorCodes::BadParameters},  // at the maximum
        {{{"templateId", "PRO_LICENSE"}, {"time", "1900003600"}},
         ErrorCodes::BadParameters},  // sold in the store
        {{{"templateId", "NOTHING"}, {"time", "1900003600"}}, ErrorCodes::BadParameters},
        {{{"templateId", "CHEF_1"}, {"time", "soon"}}, ErrorCodes::BadParameters},
        {{{"templateId", "CHEF_1"}}, ErrorCodes::BadParameters},
    };
    for (const auto& c : refused)
        EXPECT_EQ(Code(calls->LevelUpPremium(With(c.parameters))), c.code) << c.parameters;
    EXPECT_EQ(Gems(), 1000);
}

// 25 gems are too few for the level at 30 but enough for one multiplication at 20, which leaves 5
// and makes the second one fail.
TEST_F(GameCallsTest, PaidCallsRefuseAnAccountTooPoorAndChangeNothing) {
    SetGems(25);
    EXPECT_EQ(Code(calls->LevelUpPremium(With({{"templateId", "CHEF_1"}, {"time", "1900003600"}}))),
              ErrorCodes::UserFillWarehouseInsufficientPremium);
    ordered_json reply = calls->MultiplyEarnings(With({}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 5);
    EXPECT_EQ(Code(calls->MultiplyEarnings(With({}))), ErrorCodes::UserFillWarehouseInsufficientPremium);
    EXPECT_EQ(Gems(), 5);
    // The refused level up must not have left a level behind.
    EXPECT_TRUE(PremiumResearchesMember(db, kUser).empty());
}

// The prize is the base plus the steps so far times the step amount, so the first claim gives 10 +
// 0 x 5. The first claim of an account does not have to wait.
TEST_F(GameCallsTest, TheVideoPrizeGrowsByStepAndWaitsItsTime) {
    ordered_json reply = calls->ClaimVideoPrize(With({}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 110);
    EXPECT_EQ(reply["player"]["video_reward_time"], now);
    EXPECT_EQ(reply["player"]["video_reward_steps"], 1);
    now += 3599;
    // One second short of the 3600 s. The refusal does not restart the wait, since the claim one
    // second later is granted.
    EXPECT_EQ(Code(calls->ClaimVideoPrize(With({}))), kCalledTooOften);
    EXPECT_EQ(Gems(), 110);
    now += 1;
    reply = calls->ClaimVideoPrize(With({}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 125);  // 10 + 1 x 5
    EXPECT_EQ(reply["player"]["video_reward_steps"], 2);
}

// The kill sets a prize aside and the claim pays it out. A claim with nothing set aside, before a
// kill or after a paid claim, is refused as a bad parameter.
TEST_F(GameCallsTest, TheDronePrizeIsDrawnByTheKillAndGrantedOnceByTheClaim) {
    EXPECT_EQ(Code(calls->DroneClaim(With({}))), ErrorCodes::BadParameters);
    ordered_json reply = calls->DroneKill(With({}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["prizeGems"], 7);
    EXPECT_EQ(Gems(), 100);  // nothing before the video
    reply = calls->DroneClaim(With({}));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 107);
    EXPECT_EQ(Code(calls->DroneClaim(With({}))), ErrorCodes::BadParameters);
    EXPECT_EQ(Gems(), 107);
}

TEST_F(GameCallsTest, ABoosterUseTakesOneItemAndTheLastRemovesIt) {
    // A booster that exists but is not owned and a booster unknown to the game data give different
    // errors.
    EXPECT_EQ(Code(calls->ConsumeBoost(With({{"boostId", "BOLT_2"}}))), ErrorCodes::ItemsNoQuantity);
    EXPECT_EQ(Code(calls->ConsumeBoost(With({{"boostId", "SPEED_9"}}))), ErrorCodes::BadParameters);
    GiveItems("BOLT_2", 2);
    // The reply still lists the item with quantity 0 after its last use, so the client learns that
    // it is gone.
    for (int left : {1, 0}) {
        ordered_json reply = calls->ConsumeBoost(With({{"boostId", "BOLT_2"}}));
        ASSERT_EQ(Code(reply), 0) << reply.dump();
        EXPECT_EQ(reply["dynamicData"]["items"]["BOLT_2"].dump(),
                  R"({"id":"BOLT_2","templateId":"BOLT_2","quantity":)" + std::to_string(left) + "}");
        EXPECT_EQ(reply["player"]["resources"]["gems"], 100);
    }
    EXPECT_EQ(Code(calls->ConsumeBoost(With({{"boostId", "BOLT_2"}}))), ErrorCodes::ItemsNoQuantity);
    // The row itself is deleted, not kept with a quantity of 0.
    EXPECT_TRUE(db.Query("SELECT * FROM account_items", {})->empty());
}

TEST_F(GameCallsTest, RepeatableCallsAreLimitedPerAccountWithinTheWindow) {
    ASSERT_TRUE(db.CreateAccount("U2-000000012345", "phone", kStart));
    // The test gives this account no gems, so its paid call draws on the 100 gems the game data
    // grants at the start.
    ASSERT_TRUE(db.CreateSession("S-2", "U2-000000012345", kStart));
    // Enough for the multiplications at 20 gems, so the refusals below come from the limit and not
    // from the balance.
    SetGems(1000);
    struct Row {
        const char* name;
        Method method;
    };
    const Row rows[] = {{"MultiplyEarnings", &GameCalls::MultiplyEarnings},
                        {"DroneKill", &GameCalls::DroneKill}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Uses up the three calls allowed; the fourth falls in the same window and is refused.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Code(((*calls).*row.method)(With({}))), 0);
        const int64_t gems = Gems();
        EXPECT_EQ(Code(((*calls).*row.method)(With({}))), kCalledTooOften);
        EXPECT_EQ(Gems(), gems);                                      // a refusal changes nothing
        EXPECT_EQ(Code(((*calls).*row.method)(With({}, "S-2"))), 0);  // another account has its own
    }
    // Claims of a kept drone prize count on their own; refused claims do not count.
    for (int i = 0; i < 3; ++i) {
        // Three kills have gone before, yet just one claim is paid: a new kill does not add to a
        // prize still waiting.
        EXPECT_EQ(Code(calls->DroneClaim(With({}))), i == 0 ? 0 : ErrorCodes::BadParameters);
    }
    // After 30 s the three grants are still inside the 60 s window.
    now += 30;
    EXPECT_EQ(Code(calls->DroneKill(With({}))), kCalledTooOften);
    EXPECT_EQ(Code(calls->MultiplyEarnings(With({}))), kCalledTooOften);
    // 61 s have now passed since the grants, so both calls are free again, and the new kill sets
    // aside a prize that can be claimed once.
    now += 31;  // the first grants left the window
    EXPECT_EQ(Code(calls->DroneKill(With({}))), 0);
    EXPECT_EQ(Code(calls->MultiplyEarnings(With({}))), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Code(calls->DroneClaim(With({}))), i == 0 ? 0 : ErrorCodes::BadParameters);
}

TEST_F(GameCallsTest, CallsOfOneAccountAtOnceLoseNoChangeOfItsPlayerRecord) {
    // A limit of 1000 lets all 100 calls of the thread through. Open is not called on this
    // instance; the fixture has already opened one on the same database.
    calls = std::make_unique<GameCalls>(db, ordered_json::parse(kGameData), GameCallSettings{1000, 60, 7},
                                        [this] { return now; });
    CallRouter router("s");
    // The nick change goes through other code than the gem charges but rewrites the same player
    // record, so the two must not overwrite each other's work.
    RegisterAccountRoutes(router, db, ordered_json::parse(kGameData)["gameData"]["resources"]);
    // Exactly the cost of 100 multiplications at 20 gems. If one charge were lost to a write by
    // the other thread, some gems would be left at the end.
    SetGems(100 * 20);
    constexpr int kTimes = 100;
    std::thread multiply([&] {
        for (int i = 0; i < kTimes; ++i) calls->MultiplyEarnings(With({}));
    });
    std::thread nick([&] {
        for (int i = 0; i < kTimes; ++i) {
            // The session goes in before the text is made, because the signature covers the
            // finished text.
            const std::string data = With({{"nick", "Ann" + std::to_string(i)}}).dump();
            router.HandleCall(
                "User/UpdateNick",
                platform::EncodeForm({{"data", data}, {"data2", platform::Crypto::Md5Hex(data + "s")}}));
        }
    });
    // Both threads use the test's local variables by reference, so they must end before the
    // results are read and the test returns.
    multiply.join();
    nick.join();
    EXPECT_EQ(Gems(), 0);
    // The nick thread runs in order, so its last value must stand. Ann99 and 0 gems together show
    // that neither side lost a change.
    EXPECT_EQ(LoadPlayerRecord(db, ordered_json::object(), kUser)["nick"], "Ann99");
}
