#include "server/security/SecretRedactor.h"

#include <gtest/gtest.h>

#include "RecordingAnalytics.h"

using namespace server;
using platform::LogLevel;

TEST(SecretRedactorTest, MasksEveryKnownSecretWhereverItAppears) {
    SecretRedactor r;
    r.AddSecret("S-abc");
    r.AddSecret("S-abcdef");  // contains the other: masked whole
    r.AddSecret("");
    EXPECT_EQ(r.Redact("session S-abc, then S-abcdef, S-abcS-abc"),
              "session <redacted>, then <redacted>, <redacted><redacted>");
    EXPECT_EQ(r.Redact("nothing secret"), "nothing secret");
}

TEST(SecretRedactorTest, JsonTextsLoseTheirSecretMembers) {
    SecretRedactor r;
    r.AddSecret("s3cr3t");
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {R"({"session":"S-1","voice":"ping","version":1.2})", R"({"voice":"ping","version":1.2})"},
        {R"({"inApp":"pack","receipt":"r","key":"k","idfa":"ad","IDFA":"ad","token":"t","price":0.99})",
         R"({"inApp":"pack","price":0.99})"},
        {R"({"player":{"session":"nested stays"},"message":"s3cr3t"})",
         R"({"player":{"session":"nested stays"},"message":"<redacted>"})"},
        {"not json s3cr3t", "not json <redacted>"},
        {"[1,2]", "[1,2]"},
    };
    for (const auto& c : cases) EXPECT_EQ(r.RedactJson(c.in), c.out) << c.in;
}

TEST(SecretRedactorTest, FiltersLogLinesWhileInstalled) {
    platform::CapturingLogSink log;
    {
        SecretRedactor r;
        r.InstallAsLogFilter();
        r.AddSecret("S-abc");
        platform::Log::Info("login ok, session S-abc");
        EXPECT_TRUE(log.Contains(LogLevel::Info, "login ok, session <redacted>"));
        EXPECT_FALSE(log.Contains(LogLevel::Info, "S-abc"));
    }  // removed when destroyed
    EXPECT_EQ(platform::Log::filter(), nullptr);
    platform::Log::Info("plain S-abc");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "plain S-abc"));
}

TEST(SecretRedactorTest, AnalyticsRecordsAreRedactedBeforeTheyLeave) {
    auto inner = std::make_shared<testsupport::RecordingAnalytics>();
    auto redactor = std::make_shared<SecretRedactor>();
    redactor->AddSecret("S-abc");
    RedactingAnalyticsProvider analytics(inner, redactor);

    kernel::DesignEvent design("ECHO", std::map<std::string, std::string>{{"Sent", R"({"session":"S-abc","voice":"x"})"}},
                               std::vector<std::string>{"Server", "S-abc"});
    analytics.SendEvent(&design);
    kernel::ErrorEvent error("RESULT 2 ON CALL echo", kernel::ErrorEvent::ESeverity::Warning, "{\"s\":\"S-abc\"}");
    analytics.SendEvent(&error);
    kernel::BusinessEvent purchase("IAP", "pack", 0.99f, "0.99", "EUR", "shop", "receipt-text", "sig S-abc");
    analytics.SendEvent(&purchase);

    ASSERT_EQ(inner->designs.size(), 1u);
    EXPECT_EQ(inner->designs[0].Parameters->at("Sent"), R"({"voice":"x"})");
    EXPECT_EQ(inner->designs[0].Categories->at(1), "<redacted>");
    ASSERT_EQ(inner->errors.size(), 1u);
    EXPECT_EQ(inner->errors[0].Message, "{\"s\":\"<redacted>\"}");
    EXPECT_EQ(inner->kinds.size(), 3u);
}

// A text nested deeper than the JSON depth limit is never parsed or rewritten
// (its members cannot be checked for secrets), so none of it is shown.
TEST(SecretRedactorTest, ATextNestedTooDeepIsLeftOutWhole) {
    SecretRedactor redactor;
    const std::string deep = R"({"session":"S-1","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(redactor.RedactJson(deep),
              "<a JSON text of " + std::to_string(deep.size()) + " bytes nested deeper than 512 levels, left out>");
    const std::string fine = R"({"session":"S-1","x":)" + std::string(500, '[') + std::string(500, ']') + "}";
    EXPECT_EQ(redactor.RedactJson(fine), R"({"x":)" + std::string(500, '[') + std::string(500, ']') + "}");
}
