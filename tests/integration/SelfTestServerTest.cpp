// What the developer self-tests need of orchard-server: every call that
// carries a session is refused with a session the server did not open for
// this run (none, or a stale one); in the store test mode the game data and a
// new account hold the self-tests' records, and the test product is granted
// without a receipt; outside it nothing of them shows; the login's checksums
// are those of the served bundle's sections.
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "LocalServerFixture.h"
#include "platform/crypto/Crypto.h"
#include "server/protocol/ErrorCodes.h"

namespace {

using nlohmann::ordered_json;
using server::ErrorCodes;

class SelfTestServerTest : public testsupport::LocalServerFixture {
protected:
    using Options = testsupport::LocalServer::Options;
    explicit SelfTestServerTest(bool testMode = true)
        : LocalServerFixture(testMode ? testsupport::LocalServer::StoreTestMode() : Options{}) {}

    ordered_json Reply(const std::string& command, ordered_json data) {
        auto reply = Call(command, data.dump());
        return ordered_json::parse(reply.body, nullptr, false);
    }
    ordered_json WithSession(ordered_json data) {
        data["session"] = settings->session();
        return data;
    }
};

class OutsideTestModeTest : public SelfTestServerTest {
protected:
    OutsideTestModeTest() : SelfTestServerTest(false) {}
};

TEST_F(SelfTestServerTest, EveryCallWithASessionRefusesOneItDidNotOpen) {
    ASSERT_TRUE(server.running());
    ordered_json account = RegisterAccount();
    ASSERT_EQ(account.value("result", 0), 1);
    const std::string id = account["player"]["id_user"];
    const char* calls[] = {"User/UpdateNick", "User/UpdateToken", "User/ConvertResource", "User/FillWarehouse",
                           "Progress/Set", "GameData/Refresh", "Buy/InApp", "Buy/Test", "Buy/InGame",
                           "Sales/Purchase", "Sales/Refresh", "/InventoryService/Swap", "/InventoryService/Move",
                           "/InventoryService/Remove", "/ItemService/ImproveItem", "Item/Craft", "/InBox/Claim",
                           "/Quests/Refresh", "User/SaveData", "BuildingService/Create",
                           "/BuildingService/Produce", "/Spin/Launch"};
    // None (a call made before the registration), and one of an earlier run of the server.
    for (const char* stale : {"", "0123456789abcdef0123456789abcdef"})
        for (const char* call : calls) {
            ordered_json reply = Reply(call, {{"session", stale}, {"id_user", id}, {"inApp", "test_inapp"}});
            EXPECT_EQ(reply.value("result", 0), 2) << call << " with the session '" << stale << "'";
            EXPECT_EQ(reply.value("errorCode", 0), ErrorCodes::ResultSessionNotFound) << call;
        }
    // The registration's own session is taken.
    EXPECT_EQ(Reply("Buy/InApp", WithSession({{"inApp", "test_inapp"}})).value("result", 0), 1);
}

TEST_F(SelfTestServerTest, ANewAccountHoldsTheSelfTestRecords) {
    ordered_json account = RegisterAccount();
    ASSERT_EQ(account.value("result", 0), 1);
    EXPECT_EQ(account["player"]["nick"].get<std::string>().rfind("guest", 0), 0u);
    EXPECT_EQ(account["player"]["resources"]["gold"], 100);
    const ordered_json& crafting = account["dynamicData"]["inventories"]["CRAFTING"];
    EXPECT_EQ(crafting["slots"][0]["itemId"], "CRAFTED_1");
    EXPECT_EQ(account["dynamicData"]["items"]["CRAFTED_1"]["templateId"], "ITEM_CRAFTING_2");

    // The bundle the login names holds them, and its sections' checksums are the login's.
    auto bundle = Send(platform::HttpRequest::Get(server.baseUrl() + "storage/" +
                                                  account["gameDataBundle"]["bundleName"].get<std::string>()));
    EXPECT_EQ(platform::Crypto::Md5Hex(bundle.body), account["gameDataBundle"]["crc"]);
    ordered_json data = ordered_json::parse(bundle.body)["gameData"];
    EXPECT_TRUE(data["inApps"].contains("test_inapp"));
    EXPECT_TRUE(data["inGames"].contains("test_ingame"));
    EXPECT_TRUE(data["inApps"].contains("GEMS_PACK_1")) << "the game's own records stay";
    ASSERT_TRUE(account["crcList"].is_object());
    for (const auto& [section, records] : data.items()) {
        if (section == "crcList") continue;
        EXPECT_EQ(account["crcList"][section], platform::Crypto::Md5Hex(records.dump())) << section;
    }

    // The test product without a receipt: 10 gems, and its transaction checks.
    ordered_json bought = Reply("Buy/InApp", WithSession({{"inApp", "test_inapp"}}));
    ASSERT_EQ(bought.value("result", 0), 1) << bought.dump();
    EXPECT_EQ(bought["player"]["resources"]["gems"], account["player"]["resources"]["gems"].get<int>() + 10);
    EXPECT_EQ(Reply("Buy/Test", WithSession({{"tid", bought["tid"]}}))["v"], true);
    ordered_json offer = Reply("Buy/InGame", WithSession({{"inGame", "test_ingame"}}));
    EXPECT_EQ(offer["player"]["resources"]["gold"], 10100);
}

TEST_F(SelfTestServerTest, TheBuildingAndSpinSelfTestsFindTheirRecords) {
    ordered_json account = RegisterAccount();
    ASSERT_EQ(account.value("result", 0), 1);
    // A main building, so that the other buildings can be created.
    EXPECT_EQ(account["dynamicData"]["buildings"]["MAIN_BUILDING"]["level"], 0);
    auto bundle = Send(platform::HttpRequest::Get(server.baseUrl() + "storage/" +
                                                  account["gameDataBundle"]["bundleName"].get<std::string>()));
    ordered_json data = ordered_json::parse(bundle.body)["gameData"];
    for (const char* id : {"MAIN_BUILDING", "HOUSE", "TOWER", "TEST_MINE", "SAWMILL"})
        EXPECT_TRUE(data["buildings"].contains(id)) << id;
    EXPECT_TRUE(data["spins"].contains("DAILY_SPIN")) << "the game's own spin stays";

    // The spin's first prize is gold, for its price in gold.
    ordered_json spin = Reply("/Spin/Launch", WithSession({{"spin", "TEST_SPIN1"}}));
    ASSERT_EQ(spin.value("result", 0), 1) << spin.dump();
    ASSERT_FALSE(spin["prizes"].empty());
    EXPECT_EQ(spin["prizes"][0]["json"], "gold");

    // A building time an hour behind the server's clock is taken in this mode (the
    // building self-test sends the device's local time less an hour), two hours is not.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    ordered_json created = Reply("BuildingService/Create", WithSession({{"Id", "House1"}, {"templateId", "HOUSE"},
                                                                        {"Time", std::to_string(now - 3600)}}));
    EXPECT_EQ(created.value("result", 0), 1) << created.dump();
    EXPECT_EQ(created["dynamicData"]["buildings"]["House1"]["bIsBuilding"], 1);
    ordered_json late = Reply("BuildingService/Create", WithSession({{"Id", "House2"}, {"templateId", "HOUSE"},
                                                                     {"Time", std::to_string(now - 3 * 3600)}}));
    EXPECT_EQ(late.value("errorCode", 0), ErrorCodes::BuildingsInvalidTime) << late.dump();
}

TEST_F(OutsideTestModeTest, NothingOfTheSelfTestsShows) {
    ordered_json account = RegisterAccount();
    ASSERT_EQ(account.value("result", 0), 1);
    EXPECT_FALSE(account["player"]["resources"].contains("gold"));
    EXPECT_EQ(account["dynamicData"]["inventories"]["CRAFTING"]["slots"][0]["itemId"], "CRAFTING_MATERIAL_1");
    EXPECT_EQ(Reply("Buy/InApp", WithSession({{"inApp", "test_inapp"}})).value("errorCode", 0),
              ErrorCodes::InAppNotFound);
    auto bundle = Send(platform::HttpRequest::Get(server.baseUrl() + "storage/GameData.json"));
    ordered_json data = ordered_json::parse(bundle.body)["gameData"];
    EXPECT_FALSE(data["inApps"].contains("test_inapp"));
    EXPECT_FALSE(data["spins"].contains("TEST_SPIN1"));
    EXPECT_FALSE(data.contains("buildings") && data["buildings"].contains("HOUSE"));
    EXPECT_TRUE(account["dynamicData"]["buildings"].empty());
    EXPECT_EQ(Reply("/Spin/Launch", WithSession({{"spin", "TEST_SPIN1"}})).value("errorCode", 0),
              ErrorCodes::SpinNotFound);
    // A client's building time is taken only within half a minute of the server's clock.
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    EXPECT_EQ(Reply("BuildingService/Create", WithSession({{"Id", "House1"}, {"templateId", "HOUSE"},
                                                           {"Time", std::to_string(now - 3600)}}))
                  .value("errorCode", 0),
              ErrorCodes::BuildingsInvalidTime);
}

}  // namespace
