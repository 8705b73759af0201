/*
 * Tests the purchases of the store: packs paid with signed sandbox receipts, goods paid with gems,
 * and sales. Every call goes through the router as signed form data, so wrong parameter types and
 * unknown sessions come back as error codes. Each test first calls `Open`, which fills the
 * database and registers the game calls before the store calls that need them. Balances carry over
 * from step to step within a test, and the final check of the gems shows that refused calls paid
 * nothing.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "AccountRoutes.h"
#include "CallRouter.h"
#include "Database.h"
#include "GameCalls.h"
#include "StoreCalls.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"
#include "platform/store/SandboxReceipt.h"
#include "server/protocol/ErrorCodes.h"

using namespace localserver;
using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

constexpr const char* kStoreUser = "U1-000000012345";
constexpr const char* kSecret = "s3cr3t";
constexpr const char* kKey = "receipt-key";

// Each pack uses one of its three resource slots and marks the others with "-" and amount 0.
// BOLT_2 results in a booster, while GOLD results in gems, the resource it is also paid with. The
// sale names its pack by the sku and not by the pack's id.
const char* kStoreGameData = R"({"gameData": {
  "resources": {"gems": {"id": "gems", "initial": 0, "premium": true}},
  "inApps": {
    "GEMS_PACK_1": {"id": "GEMS_PACK_1", "sku": "com.orchard.gems_1", "resource1": "gems", "amount1": 100,
                    "resource2": "-", "amount2": 0, "resource3": "-", "amount3": 0},
    "TEST_PACK": {"id": "TEST_PACK", "sku": "android.test.purchased", "resource1": "gems", "amount1": 1,
                  "resource2": "-", "amount2": 0, "resource3": "-", "amount3": 0}},
  "inGames": {"BOLT_2": {"id": "BOLT_2", "resource": "gems", "amount": 20, "result_resource": "BOLT_2", "amount_result": 1},
              "GOLD": {"id": "GOLD", "resource": "gems", "amount": 5, "result_resource": "gems", "amount_result": 1}},
  "boosters": {"BOLT_2": {"id": "BOLT_2"}},
  "sales": {"SALE_DAILY_1": {"id": "SALE_DAILY_1", "in_app": "com.orchard.gems_1"}}}})";

class StoreCallsTest : public ::testing::Test {
protected:
    // A separate step instead of SetUp, because each test chooses the test mode. The object
    // returned by RegisterGameCalls is passed on to RegisterStoreCalls, which fixes the order of
    // the two.
    void Open(bool testMode) {
        std::string error;
        ASSERT_TRUE(db.Open(":memory:", &error)) << error;
        ASSERT_TRUE(db.CreateAccount(kStoreUser, "phone", 1));
        ASSERT_TRUE(db.CreateSession("S-1", kStoreUser, 1));
        const ordered_json data = ordered_json::parse(kStoreGameData);
        auto game = RegisterGameCalls(router, db, data, {}, &error);
        ASSERT_TRUE(game) << error;
        ASSERT_TRUE(RegisterStoreCalls(router, db, data, game, {kKey, testMode}, &error)) << error;
    }
    // The call through the router, signed, with the session; its reply.
    ordered_json Call(const std::string& path, ordered_json p) {
        // Overwrites any session the caller has set, so this helper cannot send an unknown one.
        p["session"] = "S-1";
        // Dumped once and then both sent and signed, because the signature covers exactly this
        // text followed by the secret.
        const std::string data = p.dump();
        Reply reply = router.HandleCall(
            path, platform::EncodeForm({{"data", data}, {"data2", platform::Crypto::Md5Hex(data + kSecret)}}));
        return ordered_json::parse(reply.body);
    }
    static int Code(const ordered_json& reply) { return reply["result"] == 1 ? 0 : reply["errorCode"].get<int>(); }
    // "Buy/InApp" parameters with a sandbox receipt of that product.
    static ordered_json Receipt(const std::string& inApp, const std::string& sku, const std::string& tid,
                                const std::string& key = kKey) {
        const std::string data = platform::SandboxReceipt::PurchaseData({tid, sku, 0});
        return {{"inApp", inApp}, {"receipt", data}, {"key", platform::SandboxReceipt::Sign(key, data)}};
    }
    // Reads the stored record and not a reply, so it also shows what a refused call left behind; 0
    // when the record has no gems entry.
    int64_t Gems() { return LoadPlayerRecord(db, ordered_json::object(), kStoreUser)["resources"].value("gems", 0); }

    Database db;
    CallRouter router{kSecret, &db};
};

}  // namespace

TEST_F(StoreCallsTest, AReceiptIsGrantedOnceWhenItsSignatureVerifiesForThePacksSku) {
    Open(false);
    auto reply = Call("Buy/InApp", Receipt("GEMS_PACK_1", "com.orchard.gems_1", "SBX-1"));
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["tid"], "SBX-1");
    EXPECT_EQ(reply["player"]["resources"]["gems"], 100);
    EXPECT_EQ(reply["prizes"][0]["value"], 100);
    // Looks up a transaction id: true once its receipt has been granted, false for one not seen
    // before.
    EXPECT_EQ(Call("Buy/Test", {{"tid", "SBX-1"}})["v"], true);
    EXPECT_EQ(Call("Buy/Test", {{"tid", "SBX-2"}})["v"], false) << "never granted";

    // The bad receipts carry new transaction ids, SBX-3 to SBX-5, so that none is refused merely
    // as a replay of SBX-1. The receipt for "unknown pack" is correctly signed, which leaves the
    // pack's id as the only reason.
    struct Case {
        const char* what;
        ordered_json parameters;
        int code;
    } cases[] = {
        {"replayed", Receipt("GEMS_PACK_1", "com.orchard.gems_1", "SBX-1"), ErrorCodes::InAppInvalidReceipt},
        {"another key", Receipt("GEMS_PACK_1", "com.orchard.gems_1", "SBX-3", "forged"), ErrorCodes::InAppInvalidReceipt},
        {"another product", Receipt("GEMS_PACK_1", "com.orchard.gems_2", "SBX-4"), ErrorCodes::InAppInvalidReceipt},
        {"unknown pack", Receipt("NO_PACK", "com.orchard.gems_1", "SBX-5"), ErrorCodes::InAppNotFound},
        {"no receipt", {{"inApp", "GEMS_PACK_1"}}, ErrorCodes::InAppInvalidReceipt},
        {"test product outside test mode", {{"inApp", "TEST_PACK"}}, ErrorCodes::InAppInvalidReceipt},
        {"receipt of another type", {{"inApp", "GEMS_PACK_1"}, {"receipt", 5}}, ErrorCodes::BadParameters},
    };
    for (const auto& c : cases) EXPECT_EQ(Code(Call("Buy/InApp", c.parameters)), c.code) << c.what;
    // The first purchase paid 100, so a single grant among the cases would show here.
    EXPECT_EQ(Gems(), 100) << "granted once";
}

TEST_F(StoreCallsTest, InTestModeATestProductIsGrantedWithoutAReceipt) {
    Open(true);
    auto reply = Call("Buy/InApp", {{"inApp", "TEST_PACK"}});
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    // Without a receipt there is no transaction id from the client, yet the reply carries one, and
    // it is recorded like that of a paid purchase.
    EXPECT_EQ(Call("Buy/Test", {{"tid", reply["tid"]}})["v"], true);
    // Test mode does not lift the receipt check in general: this pack's sku is an ordinary one.
    EXPECT_EQ(Code(Call("Buy/InApp", {{"inApp", "GEMS_PACK_1"}})), ErrorCodes::InAppInvalidReceipt)
        << "only test products";
    EXPECT_EQ(Gems(), 1);
}

TEST_F(StoreCallsTest, GoodsCostTheirPriceInGemsAndGiveAResourceOrABooster) {
    Open(false);
    ASSERT_EQ(Code(Call("Buy/InApp", Receipt("GEMS_PACK_1", "com.orchard.gems_1", "SBX-1"))), 0);
    // 100 gems less the price of 20 leave 80, and the good arrives as an item because BOLT_2 is a
    // booster.
    auto reply = Call("Buy/InGame", {{"inGame", "BOLT_2"}});
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["player"]["resources"]["gems"], 80);
    EXPECT_EQ(reply["dynamicData"]["items"]["BOLT_2"]["quantity"], 1);
    EXPECT_EQ(Call("Buy/InGame", {{"inGame", "BOLT_2"}})["dynamicData"]["items"]["BOLT_2"]["quantity"], 2);
    // 60 gems are left after two BOLT_2. GOLD takes 5 and gives 1 back, so price and result both
    // apply to the same resource and 56 remain.
    EXPECT_EQ(Call("Buy/InGame", {{"inGame", "GOLD"}})["player"]["resources"]["gems"], 60 - 5 + 1);
    // Two more at 20 each bring 56 down to 16, just short of another, which sets up the refusal
    // below.
    for (int i = 0; i < 2; ++i) Call("Buy/InGame", {{"inGame", "BOLT_2"}});
    EXPECT_EQ(Gems(), 16);
    EXPECT_EQ(Code(Call("Buy/InGame", {{"inGame", "BOLT_2"}})), ErrorCodes::InGameInsufficientResources);
    EXPECT_EQ(Code(Call("Buy/InGame", {{"inGame", "NO_GOOD"}})), ErrorCodes::InGameNotFound);
    EXPECT_EQ(Gems(), 16) << "a refusal changes nothing";
}

TEST_F(StoreCallsTest, ASaleIsGrantedForItsOwnPackAndLeavesNoSales) {
    Open(false);
    auto parameters = Receipt("GEMS_PACK_1", "com.orchard.gems_1", "SBX-1");
    parameters["saleId"] = "NO_SALE";
    // The refusal must not use up the receipt, since the same SBX-1 is granted once the sale id is
    // right.
    EXPECT_EQ(Code(Call("Sales/Purchase", parameters)), ErrorCodes::SaleNotFound);
    parameters["saleId"] = "SALE_DAILY_1";
    auto reply = Call("Sales/Purchase", parameters);
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["noSales"], true);
    EXPECT_EQ(reply["tid"], "SBX-1");
    EXPECT_EQ(Code(Call("Sales/Purchase", parameters)), ErrorCodes::InAppInvalidReceipt) << "replayed";
    // Correctly signed and matching its own pack, so what fails is the link to the sale, whose
    // `in_app` is the sku of GEMS_PACK_1.
    auto test = Receipt("TEST_PACK", "android.test.purchased", "SBX-2");
    test["saleId"] = "SALE_DAILY_1";
    EXPECT_EQ(Code(Call("Sales/Purchase", test)), ErrorCodes::SaleIndexInvalid) << "not the sale's pack";
    auto refresh = Call("Sales/Refresh", ordered_json::object());
    // `noSales` is true in the reply to a purchase but false on a refresh. The 100 gems below come
    // from the one purchase that succeeded.
    EXPECT_EQ(refresh["noSales"], false);
    EXPECT_EQ(refresh["player"]["resources"]["gems"], 100);
}

TEST_F(StoreCallsTest, EveryStoreCallChecksItsSession) {
    Open(false);
    for (const char* path : {"Buy/InApp", "Buy/Test", "Buy/InGame", "Sales/Purchase", "Sales/Refresh"}) {
        // Built by hand because `Call` would put in the valid session. All other parameters are
        // left out, so the expected code also shows that the session is checked before them.
        const std::string data = R"({"session":"S-unknown"})";
        Reply reply = router.HandleCall(
            path, platform::EncodeForm({{"data", data}, {"data2", platform::Crypto::Md5Hex(data + kSecret)}}));
        EXPECT_EQ(Code(ordered_json::parse(reply.body)), ErrorCodes::ResultSessionNotFound) << path;
    }
}
