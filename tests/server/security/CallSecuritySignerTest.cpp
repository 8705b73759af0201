/*
 * Compares the signer's digests of a fixed JSON text with literal values, once with a secret set
 * and once without. Each test builds its signer through one helper, so the secret is the only
 * setting that varies. Checking a signature has to accept exactly what signing produced for the
 * same text.
 */
#include "server/security/CallSecuritySigner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace server;

namespace {

constexpr const char* kEcho = R"({"voice":"ping","version":1.2,"protocol_version":2,"os":"ANDROID","time_zone_diff":1})";

CallSecuritySigner SignerWith(const std::string& secret) {
    auto settings = std::make_shared<CoreServerSettings>();
    // An empty argument leaves the settings with no secret at all, which is the unsigned case.
    if (!secret.empty()) settings->SetPlainSecret(secret);
    return CallSecuritySigner(settings);
}

bool IsLowerHex32(const std::string& s) {
    return s.size() == 32 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

}  // namespace

TEST(CallSecuritySignerTest, SignsTheEchoPayloadAsTheWorkedExamplesShow) {
    auto signer = SignerWith("s3cr3t");
    EXPECT_EQ(signer.Sign(kEcho), "6ea303c55a2eef447349913cfc5b4b07");
    auto unsigned_ = SignerWith("");
    EXPECT_EQ(unsigned_.Sign(kEcho), "66aab80e2a6e89c90b1180ef7e3aa2ef");
    EXPECT_EQ(unsigned_.Sign(kEcho), unsigned_.Md5(kEcho));  // with no secret, Sign is Md5
}

TEST(CallSecuritySignerTest, AnswersThirtyTwoLowercaseHexDigitsForEveryText) {
    auto signer = SignerWith("s3cr3t");
    // The last text is a NUL and a 0xFF byte; the explicit length 2 keeps the NUL from ending it
    // early.
    for (const std::string& text : std::vector<std::string>{"", "a", std::string(1000, 'x'), std::string("\0\xff", 2)}) {
        EXPECT_TRUE(IsLowerHex32(signer.Sign(text)));
        EXPECT_TRUE(IsLowerHex32(signer.Md5(text)));
    }
    EXPECT_EQ(signer.Md5(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(CallSecuritySignerTest, CheckWantsTheExactSignature) {
    auto signer = SignerWith("s3cr3t");
    EXPECT_TRUE(signer.Check(kEcho, "6ea303c55a2eef447349913cfc5b4b07"));
    EXPECT_FALSE(signer.Check(kEcho, "6EA303C55A2EEF447349913CFC5B4B07"));
    // One digit short: a matching prefix is not enough.
    EXPECT_FALSE(signer.Check(kEcho, "6ea303c55a2eef447349913cfc5b4b0"));
    EXPECT_FALSE(signer.Check(std::string(kEcho) + " ", "6ea303c55a2eef447349913cfc5b4b07"));
}

TEST(CallSecuritySignerTest, CannotSignWithoutASecret) {
    std::string problem;
    EXPECT_FALSE(SignerWith("").CanSign(&problem));
    EXPECT_FALSE(problem.empty());
    EXPECT_TRUE(SignerWith("s3cr3t").CanSign());
}
