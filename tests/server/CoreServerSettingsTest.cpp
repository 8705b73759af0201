/*
 * Checks how the core server settings are read from JSON, how they build the server address, and
 * how the signing secret is deciphered, overridden and handed on. The fixture clears the secret
 * override from the process environment before each test, so a test starts from the stored secret
 * unless it sets the variable itself. Tests write the fields directly and read the result back
 * through the accessors. Order matters around the secret: once deciphered it is held, and a
 * changed field shows only after the held value is cleared.
 */
#include "server/CoreServerSettings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <nlohmann/json.hpp>

#include "SecretEnvironment.h"
#include "TestSupport.h"
#include "server/protocol/StringCipher.h"
#include "server/security/SecretRedactor.h"

using namespace server;
using Server = CoreServerSettings::eSelectedServer;

namespace {

using testsupport::SecretEnvironment;

// The debug and production selections name different servers, so a test can tell from the address
// which of the two was used. The timeout of 12.5 differs from the default of 30 for the same
// reason.
nlohmann::ordered_json Asset() {
    return nlohmann::ordered_json::parse(R"({
        "serverList": {"local": "http://local/", "development": "http://dev/", "production": "http://prod/"},
        "selectedServer": "development", "productionServer": "production",
        "S3BucketURL": "http://bucket/", "entryPoint": "index",
        "forceUserId": true, "forceRegister": true, "forceLoadFromLogin": true,
        "avoidSocialLinking": true, "isCoreDebug": true, "requestTimeoutSeconds": 12.5})");
}

class CoreServerSettingsTest : public ::testing::Test {
protected:
    // Built before the test body runs, so a secret exported in the developer's shell cannot
    // replace the ones the tests store.
    SecretEnvironment environment;
    platform::CapturingLogSink log;
};

}  // namespace

TEST_F(CoreServerSettingsTest, ServerUrlFollowsTheBuildsSelectionAndTheEntryPoint) {
    auto s = CoreServerSettings::FromJson(Asset());
    s.isDebugBuild = true;
    EXPECT_EQ(s.serverURL(), "http://dev/index.php/");
    s._productionServer = Server::local;  // a debug build ignores the production selection
    EXPECT_EQ(s.serverURL(), "http://dev/index.php/");
    s.isDebugBuild = false;
    EXPECT_EQ(s.serverURL(), "http://local/index.php/");
    s._selectedServer = Server::production;  // a release build ignores the debug selection
    EXPECT_EQ(s.serverURL(), "http://local/index.php/");
    s._entryPoint = "game";
    EXPECT_EQ(s.serverURL(), "http://local/game.php/");
    // An address set by hand wins over the server list in both kinds of build, but the entry point
    // is still appended to it.
    s.SetServerAddress("http://127.0.0.1:4321/");  // whatever the build and its selection
    for (bool debug : {true, false}) {
        s.isDebugBuild = debug;
        EXPECT_EQ(s.serverURL(), "http://127.0.0.1:4321/game.php/");
    }
}

TEST_F(CoreServerSettingsTest, ReadsTheAssetAndKeepsDefaultsForWhatIsMissingOrMalformed) {
    auto s = CoreServerSettings::FromJson(Asset());
    EXPECT_EQ(s.S3URL(), "http://bucket/");
    EXPECT_TRUE(s.isCoreDebug());
    EXPECT_EQ(s.requestTimeoutSeconds(), 12.5);
    // The asset holds no user id, so this value is a default and not something read from it.
    EXPECT_EQ(s.UserId(), "FAKE-ID");
    // The forcing switches answer false whatever is stored.
    EXPECT_FALSE(s.ForceUserId());
    EXPECT_FALSE(s.ForceRegister());
    EXPECT_FALSE(s.forceLoadFromLogin());
    // The asset stores true for this switch, yet it only takes effect in a debug build.
    s.isDebugBuild = true;
    EXPECT_TRUE(s.AvoidSocialLinking());
    s.isDebugBuild = false;
    EXPECT_FALSE(s.AvoidSocialLinking());

    // Each field is wrong in its own way: an unknown server name, a number in place of a string, a
    // negative timeout and a number in place of an address. Each falls back on its own, and the
    // list still has three entries although the JSON names one.
    auto d = CoreServerSettings::FromJson(nlohmann::ordered_json::parse(
        R"({"selectedServer": "nowhere", "entryPoint": 3, "requestTimeoutSeconds": -1, "serverList": {"local": 1}})"));
    EXPECT_EQ(d._selectedServer, Server::local);
    EXPECT_EQ(d._entryPoint, "index");
    EXPECT_EQ(d.requestTimeoutSeconds(), 30);
    EXPECT_EQ(d.serverList.size(), 3u);
    EXPECT_TRUE(d.session().empty());
}

TEST_F(CoreServerSettingsTest, DeciphersTheSecretOnceOnFirstUse) {
    CoreServerSettings s;
    s._serverHashPassphrase = "Ab5iUd5hEq7yQl8sUb5h";
    s._serverHash = StringCipher::Encrypt("s3cr3t", s._serverHashPassphrase);
    EXPECT_EQ(s.serverHash(), "s3cr3t");
    // This text is not a ciphertext, so the next read can only give the old secret if the field is
    // not deciphered again.
    s._serverHash = "changed, but already deciphered";
    EXPECT_EQ(s.serverHash(), "s3cr3t");
    s._serverHash = StringCipher::Encrypt("other", s._serverHashPassphrase);
    s.ClearDecryptedData();
    EXPECT_EQ(s.serverHash(), "other");
    EXPECT_TRUE(s.HasUsableSecret());
}

TEST_F(CoreServerSettingsTest, AnEmptyOrUndecipherableSecretIsNotUsable) {
    CoreServerSettings empty;
    std::string problem;
    EXPECT_EQ(empty.serverHash(), "");
    EXPECT_FALSE(empty.HasUsableSecret(&problem));
    EXPECT_NE(problem.find("no signing secret is configured"), std::string::npos);

    CoreServerSettings broken;
    broken._serverHash = StringCipher::Encrypt("s3cr3t", "Ab5iUd5hEq7yQl8sUb5h");
    broken._serverHashPassphrase = "wrongwrongwrongwrong";
    EXPECT_EQ(broken.serverHash(), "");
    // The repeated read is deliberate: a failure has to be remembered like a success, or the error
    // would be logged again and the count below would exceed one.
    EXPECT_EQ(broken.serverHash(), "");
    EXPECT_FALSE(broken.HasUsableSecret(&problem));
    EXPECT_EQ(problem, "the signing secret cannot be deciphered");
    EXPECT_EQ(log.Count(platform::LogLevel::Error, "the signing secret cannot be deciphered"), 1u);  // logged once
}

TEST_F(CoreServerSettingsTest, TheEnvironmentGivesThePlainSecretOverTheStoredOne) {
    CoreServerSettings s;
    s._serverHashPassphrase = "Ab5iUd5hEq7yQl8sUb5h";
    s._serverHash = StringCipher::Encrypt("stored", s._serverHashPassphrase);
    s.ApplyEnvironment();  // not set: the stored one
    EXPECT_EQ(s.serverHash(), "stored");
    environment.Set("from-the-environment");
    s.ApplyEnvironment();
    EXPECT_EQ(s.serverHash(), "from-the-environment");
    // Clearing drops only what was deciphered. A plain secret has no stored form to be recovered
    // from, so it has to survive this call.
    s.ClearDecryptedData();
    EXPECT_EQ(s.serverHash(), "from-the-environment");
}

TEST_F(CoreServerSettingsTest, TheShippedAssetDeciphersToAUsableSecret) {
    auto s = CoreServerSettings::Load(testsupport::ContentRoot());
    EXPECT_TRUE(s->HasUsableSecret());
    EXPECT_EQ(s->serverHash().size(), 16u);
    EXPECT_EQ(s->requestTimeoutSeconds(), 30);
    EXPECT_EQ(s->serverURL(), "http://127.0.0.1:8080/index.php/");
    EXPECT_TRUE(log.Lines(platform::LogLevel::Error).empty());
}

TEST_F(CoreServerSettingsTest, HandsTheSessionAndTheSecretToTheRedactor) {
    auto redactor = std::make_shared<SecretRedactor>();
    CoreServerSettings s;
    // Set before a redactor is attached, so SetRedactor itself must pass on the session already
    // held. Later values are passed on as they are set, and a replaced session stays redacted.
    s.SetSession("S-first");
    s.SetRedactor(redactor);
    s.SetSession("S-second");
    s.SetPlainSecret("s3cr3t");
    EXPECT_EQ(redactor->Redact("S-first S-second s3cr3t"), "<redacted> <redacted> <redacted>");
    EXPECT_EQ(s.session(), "S-second");
}
