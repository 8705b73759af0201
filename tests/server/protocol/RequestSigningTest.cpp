/*
 * Checks how request data is signed and verified, and how the signing secret is loaded from the
 * environment or from a settings file. Signing joins the data and the secret and hashes them, so
 * the tests can compare with a known digest. The loading tests write settings into a temporary
 * folder and pass its root to the loader, which returns the secret or an empty text with the
 * problem filled in.
 */
#include "server/protocol/RequestSigning.h"

#include <gtest/gtest.h>

#include "SecretEnvironment.h"
#include "TestSupport.h"
#include "platform/core/Log.h"
#include "server/protocol/StringCipher.h"

using namespace server;

namespace {

TEST(RequestSigningTest, TheSignatureIsTheMd5OfTheDataFollowedByTheSecret) {
    // MD5("abc") is the well-known 900150983cd24fb0d6963f7d28e17f72.
    EXPECT_EQ(SignRequest("a", "bc"), "900150983cd24fb0d6963f7d28e17f72");
    // Splitting the same three characters elsewhere gives the same digest, as the joined text is
    // what gets hashed.
    EXPECT_EQ(SignRequest("abc", ""), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_NE(SignRequest(R"({"a":1})", "s1"), SignRequest(R"({"a":1})", "s2"));
}

TEST(RequestSigningTest, OnlyTheExactSignatureOfTheExactDataChecks) {
    const std::string data = R"({"session":"x","n":1})";
    const std::string signature = SignRequest(data, "secret");
    EXPECT_TRUE(CheckRequestSignature(data, signature, "secret"));
    struct Case {
        // The rows change one thing at a time: the secret, one added space in the data, the digits
        // at equal length, a signature one character short and an empty one.
        std::string data, signature, secret;
    } refused[] = {
        {data, signature, "other"},
        {data + " ", signature, "secret"},
        {data, std::string(signature.size(), '0'), "secret"},
        {data, signature.substr(1), "secret"},
        {data, "", "secret"},
    };
    for (const auto& c : refused) EXPECT_FALSE(CheckRequestSignature(c.data, c.signature, c.secret)) << c.signature;
    std::string upper = signature;
    for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    EXPECT_FALSE(CheckRequestSignature(data, upper, "secret"));  // case matters
}

class LoadSigningSecretTest : public ::testing::Test {
protected:
    // The members come without the outer braces. A second call in the same test replaces the
    // settings written before.
    void WriteSettings(const std::string& members) { content.Write("settings/CoreServerSettings.json", "{" + members + "}"); }

    testsupport::SecretEnvironment environment;
    testsupport::TempContent content;
    platform::CapturingLogSink log;
    std::string problem;
};

TEST_F(LoadSigningSecretTest, TheStoredSecretIsDecipheredWithItsPassphrase) {
    const std::string stored = StringCipher::Encrypt("s3cr3t", "Passphrase-1");
    // The stored text is Base64, which has no quotes or backslashes, so it can be put into the
    // JSON as it is.
    WriteSettings(R"("serverHash": ")" + stored + R"(", "serverHashPassphrase": "Passphrase-1")");
    EXPECT_EQ(LoadSigningSecret(content.root(), &problem), "s3cr3t");
    EXPECT_EQ(problem, "");
}

TEST_F(LoadSigningSecretTest, TheEnvironmentWinsOverTheSettings) {
    // The stored secret can be deciphered too, so getting "plain" shows which source comes first
    // and not that the other one failed.
    WriteSettings(R"("serverHash": ")" + StringCipher::Encrypt("stored", "p") + R"(", "serverHashPassphrase": "p")");
    environment.Set("plain");
    EXPECT_EQ(LoadSigningSecret(content.root(), &problem), "plain");
}

TEST_F(LoadSigningSecretTest, NoSecretOrOneThatDoesNotDecipherIsAProblemNotASecret) {
    // Two different failures: no stored secret at all, and further down one that is present but
    // cannot be deciphered. Both return an empty text, so the problem text is what tells them
    // apart.
    WriteSettings(R"("entryPoint": "index")");
    EXPECT_EQ(LoadSigningSecret(content.root(), &problem), "");
    EXPECT_EQ(problem, NoSigningSecretProblem());

    WriteSettings(R"("serverHash": "not Base64 at all", "serverHashPassphrase": "p")");
    EXPECT_EQ(LoadSigningSecret(content.root(), &problem), "");
    EXPECT_EQ(problem, kUndecipherableSigningSecret);
    EXPECT_EQ(log.Count(platform::LogLevel::Error, kUndecipherableSigningSecret), 1u);
}

}  // namespace
