// orchard-server's account calls, as raw signed requests.
#include <gtest/gtest.h>

#include <ctime>
#include <nlohmann/json.hpp>

#include "LocalServerFixture.h"
#include "platform/assets/Content.h"
#include "platform/crypto/Crypto.h"

using nlohmann::ordered_json;

namespace {

class UserCallsTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.output(); }
    // Sends the JSON text as a signed call and parses the answer without exceptions. A body that
    // is not JSON becomes a discarded value, which then fails the caller's comparison.
    ordered_json Reply(const std::string& command, const ordered_json& data) {
        auto reply = Call(command, data.dump());
        return ordered_json::parse(reply.body, nullptr, false);
    }
    // Each call makes another account. The result is not checked here, so tests that depend on it
    // assert it themselves.
    ordered_json Register() {
        return Reply("User/Register", {{"device", "test box"}, {"lang", "EN"}, {"country", "ES"}, {"chats", "[]"},
                                       {"IDFA", ""}, {"version", 0.1}, {"protocol_version", 2}});
    }
};

}  // namespace

TEST_F(UserCallsTest, EveryRegistrationIsANewAccountNamingTheGameDataItServes) {
    ordered_json first = Register(), second = Register();
    ASSERT_EQ(first["result"], 1) << first.dump();
    // This conversion throws if the member is missing, which is why the result is asserted first.
    std::string id = first["player"]["id_user"];
    EXPECT_GE(id.size(), 13u);
    EXPECT_NE(second["player"]["id_user"], id);
    EXPECT_NE(second["session"], first["session"]);
    EXPECT_EQ(first["player"]["resources"]["gems"], 20);
    EXPECT_TRUE(first["time_reference"].is_number_integer());

    // The registration reply names the bundle, and a plain GET under storage/ fetches it. The crc
    // member holds the MD5 hex of the whole body, and the body must equal the content folder's
    // GameData.json byte for byte.
    auto bundle = Send(platform::HttpRequest::Get(server.baseUrl() + "storage/" +
                                                  first["gameDataBundle"]["bundleName"].get<std::string>()));
    EXPECT_EQ(bundle.status, 200);
    EXPECT_EQ(platform::Crypto::Md5Hex(bundle.body), first["gameDataBundle"]["crc"]);
    EXPECT_EQ(bundle.body, platform::Content::ReadText(testsupport::ContentRoot(), "gamedata/GameData.json"));
}

// The control endpoint fixes the server's time; logins then anchor the game's clock to it.
TEST_F(UserCallsTest, TheServersTimeCanBeFixedForTestsAndFreedAgain) {
    // 1800000000 is 08:00 UTC, so the login 600 seconds later falls on the same day and
    // first_session_of_day stays false.
    FixServerClock(1800000000);
    ordered_json account = Register();
    EXPECT_EQ(account["time_reference"], 1800000000);
    FixServerClock(1800000600);
    ordered_json login = Reply("User/Login", {{"id_user", account["player"]["id_user"]}, {"lang", "EN"}});
    EXPECT_EQ(login["time_reference"], 1800000600);
    EXPECT_EQ(login["first_session_of_day"], false);

    FixServerClock(std::nullopt);
    const int64_t now = std::time(nullptr);
    // The local time is read before the request is sent, so a few seconds of difference are
    // allowed.
    EXPECT_NEAR(Register()["time_reference"].get<int64_t>(), now, 5);
    // A word, a number with a trailing letter and a negative number: the whole value must be a
    // valid time, not just its start.
    for (const char* bad : {"soon", "12x", "-5"}) {
        auto reply = Send(platform::HttpRequest::Post(server.baseUrl() + "control/clock", {{"now", bad}}));
        EXPECT_EQ(reply.status, 400) << bad;
    }
}

TEST_F(UserCallsTest, LoginOpensANewSessionForAStoredAccountOnly) {
    ordered_json account = Register();
    std::string id = account["player"]["id_user"];
    ordered_json login = Reply("User/Login", {{"id_user", id}, {"lang", "EN"}});
    ASSERT_EQ(login["result"], 1) << login.dump();
    EXPECT_EQ(login["player"]["id_user"], id);
    EXPECT_NE(login["session"], account["session"]);
    EXPECT_EQ(login["first_session_of_day"], false);
    // An unknown id and a missing id get the same answer. The 400 here is the errorCode inside the
    // JSON body, not an HTTP status.
    EXPECT_EQ(Reply("User/Login", {{"id_user", "ORC-nobody-at-all"}}), (ordered_json{{"result", 2}, {"errorCode", 400}}));
    EXPECT_EQ(Reply("User/Login", ordered_json::object()), (ordered_json{{"result", 2}, {"errorCode", 400}}));

    // The replaced session is no longer accepted.
    ordered_json refused = {{"result", 2}, {"errorCode", 100}};
    // The id_user is right, so the refusal can only come from the session that the login replaced.
    EXPECT_EQ(Reply("GameData/Refresh", {{"session", account["session"]}, {"id_user", id}}), refused);
}

TEST_F(UserCallsTest, RefreshAnswersTheGameDataToItsSessionsAccount) {
    ordered_json account = Register(), other = Register();
    std::string id = account["player"]["id_user"];
    ordered_json refresh = Reply("GameData/Refresh", {{"session", account["session"]}, {"id_user", id}});
    ASSERT_EQ(refresh["result"], 1);
    EXPECT_TRUE(refresh["gameData"]["resources"].contains("gems"));
    ordered_json refused = {{"result", 2}, {"errorCode", 100}};
    // Three ways to fail: no session, a session the server never gave out, and a valid session
    // that belongs to another account. The last one shows that the session is checked against
    // id_user, not merely looked up.
    EXPECT_EQ(Reply("GameData/Refresh", {{"id_user", id}}), refused);
    EXPECT_EQ(Reply("GameData/Refresh", {{"session", "made-up"}, {"id_user", id}}), refused);
    EXPECT_EQ(Reply("GameData/Refresh", {{"session", other["session"]}, {"id_user", id}}), refused);
}

TEST_F(UserCallsTest, LoginTellsTheTimeOfTheLatestSaveCopyTheServerHolds) {
    ordered_json account = Register();
    std::string id = account["player"]["id_user"];
    EXPECT_EQ(Reply("User/Login", {{"id_user", id}})["player"]["data_saved_time"], 0) << "no copy yet";
    // The times arrive out of order and under two names. After the uploads of 1700000100,
    // 1700000200 and 1700000150, the login must tell 1700000200: the latest time over both names,
    // not the time of the last upload.
    for (auto [name, time] : {std::pair{"Save", "1700000100"}, std::pair{"EventSave", "1700000200"},
                              std::pair{"Save", "1700000150"}}) {
        // A login replaces the session before it, so each upload uses the one just opened; the
        // session from the registration is already out of use after the first login above.
        ordered_json login = Reply("User/Login", {{"id_user", id}});
        ordered_json saved = Reply("User/SaveData", {{"session", login["session"]}, {"data_time", time},
                                                     {"data_name", name}, {"body", "{}"}});
        ASSERT_EQ(saved["result"], 1) << saved.dump();
    }
    EXPECT_EQ(Reply("User/Login", {{"id_user", id}})["player"]["data_saved_time"], 1700000200);
}
