/*
 * Sends chest and spin calls through the router and checks errors, prizes and the resources they
 * leave. The fixture feeds in three pieces of data: costs and opening times, the gachas that
 * prizes are drawn from, and the chests a new account starts with. Time is the test's now, moved
 * by hand. Chests go from closed to opening to gone, while a spin is charged and drawn in one
 * call.
 */
#include "ChestSpinCalls.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CallRouter.h"
#include "Database.h"
#include "SignedCall.h"
#include "server/protocol/ErrorCodes.h"

using namespace localserver;
using nlohmann::ordered_json;
using server::ErrorCodes;

namespace {

// SILVER opens in 100 s and gives 25 gold; time costs 1 gem per 10 s. The
// spin WHEEL costs 5 gems and gives 7 gold.
const char* kChestGameData = R"({"gameData": {
  "resources": {
    "gems": {"id": "gems", "premium": true, "initial": 20},
    "gold": {"id": "gold", "initial": 0},
    "time": {"id": "time", "interpolate_conversion": true, "premium_conversion_range": [0, 10],
             "premium_conversion_value": [0, 1]}},
  "chests": {"SILVER": {"id": "SILVER", "gacha": "SILVER_GACHA", "time_to_open": 100}},
  "spins": {
    "WHEEL": {"id": "WHEEL", "active": true, "start_date": 1699990000, "end_date": 1700090000,
              "gacha": "WHEEL_GACHA", "resource": "gems", "amount": 5},
    "OFF": {"id": "OFF", "active": false, "start_date": 1699990000, "end_date": 1700090000,
            "gacha": "WHEEL_GACHA", "resource": "gems", "amount": 5},
    "OVER": {"id": "OVER", "active": true, "start_date": 1699990000, "end_date": 1700000000,
             "gacha": "WHEEL_GACHA", "resource": "gems", "amount": 5},
    "DEAR": {"id": "DEAR", "active": true, "start_date": 1699990000, "end_date": 1700090000,
             "gacha": "WHEEL_GACHA", "resource": "gems", "amount": 500}}}})";

// Each gacha has one entry with one prize and a fixed quantity, so a draw has a single outcome and
// tests can expect exact gold. The key hightlight must keep this spelling; the reply spells it
// highlight.
const char* kGachas = R"({
  "categories": {"GOLD": [{"type": "RESOURCES", "json": "gold"}]},
  "gachas": {
    "SILVER_GACHA": [{"id": "S", "weight": 1, "force_total": 0,
                      "prizes": [{"category": "GOLD", "qty": 1, "force_qty": "25"}]}],
    "WHEEL_GACHA": [{"id": "W", "weight": 1, "force_total": 0,
                     "prizes": [{"category": "GOLD", "qty": 1, "force_qty": "7", "hightlight": true}]}]}})";

// The two player chests start closed, while the free chest is already opening with a fixed finish
// time, so a test can finish it without starting it.
const char* kNewAccount = R"({
  "playerChests": {"c1": {"id": "c1", "templateId": "SILVER", "arena": "", "isOpening": false,
                          "startOpenTime": 0, "finishOpenTime": 0},
                   "c2": {"id": "c2", "templateId": "SILVER", "arena": "", "isOpening": false,
                          "startOpenTime": 0, "finishOpenTime": 0}},
  "freeChests": {"f1": {"id": "f1", "templateId": "SILVER", "arena": "", "isOpening": true,
                        "startOpenTime": 1699999900, "finishOpenTime": 1700000000}}})";

class ChestSpinCallsTest : public localservertest::AliceCallsTest {
protected:
    // The name these calls use for the client's time, in lower case; the building calls spell it
    // Time.
    ChestSpinCallsTest() : AliceCallsTest("time") {}
    void RegisterCalls() override {
        RegisterChestSpinCalls(router, database, ordered_json::parse(kChestGameData), ordered_json::parse(kGachas),
                               ordered_json::parse(kNewAccount), [this] { return now; });
    }
    // Success is 0 here, so the tests can compare with a plain number.
    static int Code(const ordered_json& reply) { return reply["result"] == 1 ? 0 : reply["errorCode"].get<int>(); }
};

TEST_F(ChestSpinCallsTest, AChestOpensOnTheServersClockAndGivesItsPrizes) {
    EXPECT_EQ(Code(Call("/ChestsService/StartOpen", {{"id", "c1"}}, "S-nobody")), 100);
    // The refused start leaves the chest closed, which is why the same start succeeds two calls
    // later.
    EXPECT_EQ(Code(Call("/ChestsService/StartOpen", {{"id", "c1"}, {"time", std::to_string(now + 600)}})),
              ErrorCodes::ChestsInvalidTime) << "a client clock set forward";
    ordered_json reply = Call("/ChestsService/StartOpen", {{"id", "c1"}});
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    EXPECT_EQ(reply["dynamicData"]["playerChests"]["c1"]["finishOpenTime"], now + 100);
    // A chest that is opening cannot be started again, so its finish time cannot be moved this
    // way.
    EXPECT_EQ(Code(Call("/ChestsService/StartOpen", {{"id", "c1"}})), ErrorCodes::ChestsInvalidState);
    // One second short of time_to_open; after the next second the 100 s are exactly over and the
    // chest may open.
    now += 99;
    EXPECT_EQ(Code(Call("/ChestsService/FinishOpen", {{"id", "c1"}})), ErrorCodes::ChestsInvalidTime);
    now += 1;
    reply = Call("/ChestsService/FinishOpen", {{"id", "c1"}});
    ASSERT_EQ(Code(reply), 0);
    // Ordered JSON objects compare by key order too, so the reply must list these members in this
    // order.
    EXPECT_EQ(reply["prizes"], ordered_json::parse(R"([{"type": "RESOURCES", "json": "gold", "value": 25,
        "highlight": false, "items_created": [], "characters_created": []}])"));
    EXPECT_EQ(Held(reply, "gold"), 25);
    EXPECT_EQ(Code(Call("/ChestsService/FinishOpen", {{"id", "c1"}})), ErrorCodes::ChestsInvalidInstanceId)
        << "an opened chest is gone";
}

// Gems go 20, 10, 6: a closed chest costs its full 100 s, a started one just the 40 s left after
// 60. Gold grows by 25 per chest, so 50 after two and 75 after the free one.
TEST_F(ChestSpinCallsTest, InstantOpeningsAreChargedTheTimeTheyskip) {
    // c1 has not been started, and this call is for a chest that is already opening; OpenInstantly
    // takes a closed one.
    EXPECT_EQ(Code(Call("/ChestsService/FinishOpenInstantly", {{"id", "c1"}})), ErrorCodes::ChestsInvalidState);
    ordered_json reply = Call("/ChestsService/OpenInstantly", {{"id", "c2"}});
    ASSERT_EQ(Code(reply), 0);
    EXPECT_EQ(Held(reply, "gems"), 10) << "100 s for 10 gems";
    ASSERT_EQ(Code(Call("/ChestsService/StartOpen", {{"id", "c1"}})), 0);
    now += 60;
    reply = Call("/ChestsService/FinishOpenInstantly", {{"id", "c1"}});
    ASSERT_EQ(Code(reply), 0);
    EXPECT_EQ(Held(reply, "gems"), 6) << "40 s left";
    EXPECT_EQ(Held(reply, "gold"), 50);
    EXPECT_EQ(Code(Call("/ChestsService/OpenInstantly", {{"id", "f1"}})), ErrorCodes::ChestsInvalidInstanceId)
        << "a free chest is not a player chest";
    // The same id is found here, since free chests are kept apart from player chests and have
    // their own service.
    reply = Call("/FreeChestsService/FinishOpen", {{"id", "f1"}});
    ASSERT_EQ(Code(reply), 0);
    EXPECT_EQ(Held(reply, "gold"), 75);
}

// Each refused spin breaks one rule. DEAR asks 500 gems of an account with 20.
TEST_F(ChestSpinCallsTest, SpinsAreCheckedChargedAndDrawnByTheServer) {
    struct Case {
        const char* spin;
        int code;
    } cases[] = {{"NONE", ErrorCodes::SpinNotFound},
                 {"OFF", ErrorCodes::SpinNotActive},
                 {"OVER", ErrorCodes::SpinInvalidDate},
                 {"DEAR", ErrorCodes::SpinNotEnoughResources}};
    for (const auto& c : cases) EXPECT_EQ(Code(Call("/Spin/Launch", {{"spin", c.spin}})), c.code) << c.spin;
    ordered_json reply = Call("/Spin/Launch", {{"spin", "WHEEL"}});
    ASSERT_EQ(Code(reply), 0) << reply.dump();
    // 20 - 5 = 15, which also shows that the four refusals charged nothing.
    EXPECT_EQ(Held(reply, "gems"), 15);
    EXPECT_EQ(Held(reply, "gold"), 7);
    EXPECT_EQ(reply["prizes"][0]["highlight"], true);
}

}  // namespace
