/*
 * Follows login and registration from the sent call to the applied game data. The reply opens the
 * session and names a checksum; the game data then comes from the local bundle, from a download,
 * or from a GameData/Refresh call when the download is unusable. The success action waits until
 * one of these has delivered, and a login without game data fails. Tests play the server through
 * Answer and the bucket through the recorded downloads' onReply and onFail.
 */
#include "server/account/CallUserRegisterLogin.h"

#include "LoginTestSupport.h"
#include "platform/crypto/Crypto.h"
#include "server/protocol/ErrorCodes.h"

using namespace server;
using Strings = std::vector<std::string>;

namespace {

class CallUserRegisterLoginTest : public testsupport::LoginFixture {
protected:
    // The MD5 of the shared bundle is the value that makes local or downloaded data count as the
    // right one for this login.
    std::string crc = platform::Crypto::Md5Hex(kBundle);
    std::vector<std::string> outcomes;
    // Starts a login the way the controller does, with actions that note the outcome.
    void StartLogin() {
        // The failure text takes errorCode from the call passed to the action, so it shows the
        // code as it stands when the login gives up.
        auto call = c.Instantiate<CallUserLogin>();
        call->Call([this](CallBase&) { outcomes.push_back("ok"); },
                   [this](CallBase& f) { outcomes.push_back("fail " + std::to_string(f.errorCode)); });
    }
};

}  // namespace

TEST_F(CallUserRegisterLoginTest, TheReplyOpensTheSessionAndACacheHitFinishesAtOnce) {
    packaged->texts["Bundles/GameData_3.json"] = kBundle;
    // Both flags start as true so that the expectations below prove the login resets them; their
    // defaults could hide a missing reset.
    player->wasSaleShownThisSession = true;
    player->isOffline = true;
    prefs->SetString("lpid", "ORC1234567890");
    StartLogin();
    EXPECT_EQ(std::get<std::string>(*Sent(0).callParameters.Find("id_user")), "ORC1234567890");
    // The login is sent before a session exists. The Refresh call in the next test does carry one.
    EXPECT_EQ(Sent(0).callParameters.Find("session"), nullptr);
    Answer(0, LoginReply(crc, R"(,"first_session_of_day":false)"));
    EXPECT_EQ(outcomes, Strings{"ok"});  // in the same frame as the reply
    EXPECT_TRUE(downloads->downloads.empty());
    EXPECT_EQ(settings->session(), "S-new");
    EXPECT_EQ(clock->ServerReferenceTime(), 1'700'000'100);
    EXPECT_FALSE(player->wasSaleShownThisSession);
    EXPECT_FALSE(player->isOffline);
    // The value follows the reply's first_session_of_day, unlike in a registration, which opens
    // the day in any case.
    EXPECT_FALSE(player->isfirstSessionOfDay);
    EXPECT_EQ(player->ResourceAmount("wood"), 3);
    EXPECT_EQ(staticModel()->GetPremiumResourceId(), std::optional<std::string>("gems"));
}

TEST_F(CallUserRegisterLoginTest, ADownloadIsAppliedOnlyWithA2xxStatusAndTheLoginsChecksum) {
    struct Case {
        long status;
        std::string body;
        bool applied;
    };
    // The 404 case carries the right body, so its rejection comes from the status alone. The last
    // case has status 200 but another body, so its rejection comes from the checksum alone.
    const std::vector<Case> cases = {{200, kBundle, true}, {404, kBundle, false}, {200, R"({"gameData":{}})", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.status);
        // The applied case stores its checksum under "gdc". Without this clearing, later cases
        // would start from what an earlier login left behind and might not download at all.
        prefs->DeleteAll();
        engine->calls.clear();
        downloads->downloads.clear();
        outcomes.clear();
        StartLogin();
        Answer(0, LoginReply(crc));
        ASSERT_EQ(downloads->downloads.size(), 1u);
        EXPECT_EQ(downloads->downloads[0].url, "http://bucket.test/GameData_3.json");
        EXPECT_TRUE(outcomes.empty());  // waits for the game data
        downloads->downloads[0].onReply(test.status, test.body);
        if (test.applied) {
            EXPECT_EQ(outcomes, Strings{"ok"});
            EXPECT_EQ(prefs->GetString("gdc"), crc);
            // One call means that the login was enough and no server fallback was sent.
            EXPECT_EQ(engine->calls.size(), 1u);
        } else {
            ASSERT_EQ(engine->calls.size(), 2u);  // the server fallback, with the new session
            EXPECT_EQ(Sent(1).command(), "GameData/Refresh");
            EXPECT_EQ(std::get<std::string>(*Sent(1).callParameters.Find("session")), "S-new");
            EXPECT_EQ(std::get<std::string>(*Sent(1).callParameters.Find("id_user")), "ORC1234567890");
            EXPECT_TRUE(outcomes.empty());
            // This fallback reply brings the game data inline and without a checksum, and the
            // login accepts it as it is.
            Answer(1, R"({"result":1,"errorCode":99,"gameData":{"resources":{"gems":{"id":"gems","premium":true}}}})");
            EXPECT_EQ(outcomes, Strings{"ok"});
            EXPECT_EQ(staticModel()->GetPremiumResourceId(), std::optional<std::string>("gems"));
        }
    }
}

TEST_F(CallUserRegisterLoginTest, NoRouteToTheGameDataFailsTheLogin) {
    StartLogin();
    Answer(0, LoginReply(crc));
    // The 0 passed here is the error code that the log message below quotes.
    downloads->downloads[0].onFail(0);
    Answer(1, R"({"result":2,"errorCode":100})");
    // The fallback was refused with 100, yet the caller sees 5: the login reports its own error
    // for missing game data, not the code of the last call that failed.
    EXPECT_EQ(outcomes, Strings{"fail 5"});
    EXPECT_EQ(Sent(0).errorCode, ErrorCodes::ErrorDownloadingGameData);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "FATAL ERROR: Unable to download gameData bundle http://bucket.test/GameData_3.json "
                             "error code 0 and unable to get from server"));
}

TEST_F(CallUserRegisterLoginTest, ARegistrationKeepsTheNewUserIdAndAlwaysOpensTheDay) {
    packaged->texts["Bundles/GameData_3.json"] = kBundle;
    auto call = c.Instantiate<CallUserRegister>();
    // The device parameter is already present after instantiation, before Call runs.
    EXPECT_NE(call->callParameters.Find("device"), nullptr);
    call->Call(nullptr, nullptr);
    Answer(0, LoginReply(crc));
    // The preferences held no id before, so this one was taken from the reply. Later logins send
    // the value stored under "lpid" as id_user.
    EXPECT_EQ(prefs->GetString("lpid"), "ORC1234567890");
    EXPECT_TRUE(player->isfirstSessionOfDay);
}

// The reply's checksums of the bundle's sections: a login after the first
// applies again only the sections whose checksum changed; the others keep
// what they hold in memory; the held checksums become the reply's.
TEST_F(CallUserRegisterLoginTest, ALaterLoginAppliesOnlyTheSectionsWhoseChecksumChanged) {
    packaged->texts["Bundles/GameData_3.json"] = kBundle;
    // The inApps checksum is "A1" on both sides whenever the device holds data, so the resources
    // section is the one that varies between the cases.
    const std::string checksums = R"(,"crcList":{"resources":"R1","inApps":"A1"})";
    auto data = staticModel();
    struct Case {
        const char* name;
        // An empty string means that the device holds nothing, as before its first login.
        std::string heldResources;  // the checksum the device holds for "resources"
        bool applied;               // the section is taken from the bundle again
    };
    const Case cases[] = {{"first login: all of it", "", true},
                          {"same checksum: kept", "R1", false},
                          {"changed checksum: applied", "R0", true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        engine->calls.clear();
        outcomes.clear();
        data->Clear();
        if (!test.heldResources.empty()) {
            data->SetCrc("resources", test.heldResources);
            data->SetCrc("inApps", "A1");
            data->resources.insert_or_assign("wood", std::make_shared<corebase::ResourceStaticModel>());
            // The altered id serves as a marker. With "R0" held and "R1" in the reply the section
            // is applied, so the id returns to "wood" and "gems" appears; with "R1" held the
            // marker survives and "gems" stays absent.
            data->resources.at("wood")->id = "altered";
        }
        StartLogin();
        Answer(0, LoginReply(crc, checksums));
        EXPECT_EQ(outcomes, Strings{"ok"});
        // The held checksum ends as the reply's in all three cases, whether or not the section was
        // applied.
        EXPECT_EQ(data->GetCrc("resources"), "R1");
        EXPECT_EQ(data->GetCrc("inApps"), "A1");
        // The first login planted no marker, so there is nothing to compare.
        if (test.heldResources.empty()) continue;
        EXPECT_EQ(data->resources.at("wood")->id, test.applied ? "wood" : "altered");
        EXPECT_EQ(data->resources.count("gems"), test.applied ? 1u : 0u);
    }
}
