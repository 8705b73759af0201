/*
 * Feeds known secrets through plain text, JSON text, log lines and analytics records, and compares
 * what comes out. Secrets are registered first and are then masked by value wherever they occur,
 * while certain JSON members are dropped by name whether or not their value is known. Records go
 * through the same two treatments on a copy, so the sender's object stays unchanged. What cannot
 * be checked, such as an unknown record type or too deep a text, yields null or a short notice
 * instead of its content.
 */
#include "server/security/SecretRedactor.h"

#include <gtest/gtest.h>

#include <typeinfo>

using namespace server;
using platform::LogLevel;

TEST(SecretRedactorTest, MasksEveryKnownSecretWhereverItAppears) {
    SecretRedactor r;
    r.AddSecret("S-abc");
    // If the shorter secret were replaced first, "S-abcdef" would become "<redacted>def" and show
    // its tail.
    r.AddSecret("S-abcdef");  // contains the other: masked whole
    // An empty secret has to be ignored: it would match at every position, and the text without
    // secrets below must come back unchanged.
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
    // Members are removed by name only at the top level, so the session inside "player" stays.
    // Masking by value still applies to what is left, as "message" shows. Text that is no JSON, or
    // is an array, is treated without any member being removed.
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
    // Declared outside the block so that it outlives the redactor and can also catch the line
    // logged after the filter is gone.
    platform::CapturingLogSink log;
    {
        SecretRedactor r;
        r.InstallAsLogFilter();
        // Added after the filter was installed: the filter has to use the current secrets, not
        // those known at installation.
        r.AddSecret("S-abc");
        platform::Log::Info("login ok, session S-abc");
        EXPECT_TRUE(log.Contains(LogLevel::Info, "login ok, session <redacted>"));
        EXPECT_FALSE(log.Contains(LogLevel::Info, "S-abc"));
    }  // removed when destroyed
    EXPECT_EQ(platform::Log::filter(), nullptr);
    platform::Log::Info("plain S-abc");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "plain S-abc"));
}

TEST(SecretRedactorTest, AnalyticsRecordsAreCopiedWithTheirTextsRedacted) {
    SecretRedactor redactor;
    redactor.AddSecret("S-abc");

    // The "Sent" value is itself a JSON text, so its session member is dropped whole. The category
    // is plain text, so there only the secret's characters are replaced.
    kernel::DesignEvent design("ECHO", std::map<std::string, std::string>{{"Sent", R"({"session":"S-abc","voice":"x"})"}},
                               std::vector<std::string>{"Server", "S-abc"});
    auto d = redactor.RedactRecord(design);
    auto* designCopy = dynamic_cast<kernel::DesignEvent*>(d.get());
    ASSERT_NE(designCopy, nullptr);
    EXPECT_EQ(designCopy->Parameters->at("Sent"), R"({"voice":"x"})");
    EXPECT_EQ(designCopy->Categories->at(1), "<redacted>");
    EXPECT_EQ(design.Categories->at(1), "S-abc") << "the sender's record is left as it was";

    kernel::ErrorEvent error("RESULT 2 ON CALL echo", kernel::ErrorEvent::ESeverity::Warning,
                             R"({"s":"S-abc","token":"push-1"})");
    auto e = redactor.RedactRecord(error);
    ASSERT_NE(dynamic_cast<kernel::ErrorEvent*>(e.get()), nullptr);
    // "push-1" was never registered as a secret; it goes because its member is called token. The
    // member "s" is kept and only its value is masked.
    EXPECT_EQ(dynamic_cast<kernel::ErrorEvent&>(*e).Message, R"({"s":"<redacted>"})");

    kernel::BusinessEvent purchase("IAP", "pack S-abc", 0.99f, "0.99", "EUR", "shop", "receipt-text", "sig S-abc");
    auto b = redactor.RedactRecord(purchase);
    auto* businessCopy = dynamic_cast<kernel::BusinessEvent*>(b.get());
    ASSERT_NE(businessCopy, nullptr);
    // The receipt is emptied outright although it holds no registered secret, whereas the
    // signature and the item id keep their other text.
    EXPECT_EQ(businessCopy->Receipt, "");
    EXPECT_EQ(businessCopy->Signature, "sig <redacted>");
    EXPECT_EQ(businessCopy->ItemId, "pack <redacted>");
    EXPECT_FLOAT_EQ(businessCopy->Price, 0.99f);
}

// Every kind of record comes back as a copy of its own kind with no secret left in it.
TEST(SecretRedactorTest, EveryKindOfRecordIsCopiedAsItsOwnKind) {
    SecretRedactor redactor;
    redactor.AddSecret("S-abc");
    using kernel::ResourceEvent;
    using kernel::VideoAdEvent;
    // The order matters: indexes 0, 1 and 4 are used again below to look at the copied fields.
    std::vector<std::unique_ptr<kernel::IEvent>> records;
    records.push_back(std::make_unique<ResourceEvent>(ResourceEvent::EType::Addition, "S-abc", "S-abc", 5, "S-abc"));
    records.push_back(std::make_unique<VideoAdEvent>("S-abc", VideoAdEvent::VIDEO_AD_EVENT_ACTION::Saw, "S-abc", "S-abc"));
    records.push_back(std::make_unique<kernel::CheckoutInitiatedEvent>("S-abc", "S-abc", 1.5f, "S-abc"));
    records.push_back(std::make_unique<kernel::RateEvent>(5.0f, 4.0f));
    records.push_back(std::make_unique<kernel::TutorialCompletionEvent>("S-abc"));
    records.push_back(std::make_unique<kernel::AchievementUnlockedEvent>("S-abc"));
    records.push_back(std::make_unique<kernel::SocialShareEvent>("S-abc"));
    records.push_back(std::make_unique<kernel::SocialInviteEvent>("S-abc"));
    records.push_back(std::make_unique<kernel::LevelAchievedEvent>(3, 40));
    records.push_back(std::make_unique<kernel::LoginEvent>());
    records.push_back(std::make_unique<kernel::CompleteRegistrationEvent>());
    records.push_back(std::make_unique<kernel::OpenedFromPushNotificationEvent>());
    for (const auto& record : records) {
        auto copy = redactor.RedactRecord(*record);
        ASSERT_NE(copy, nullptr) << typeid(*record).name();
        // On a dereferenced polymorphic object typeid gives the dynamic type, so a copy cut down
        // to its base class would fail here.
        EXPECT_EQ(typeid(*copy), typeid(*record));
    }
    auto resource = redactor.RedactRecord(*records[0]);
    const auto& r = dynamic_cast<const ResourceEvent&>(*resource);
    // Joining the three texts checks them together: one field left unmasked changes the result.
    EXPECT_EQ(r.ItemType + r.ItemId + r.ResourceType, "<redacted><redacted><redacted>");
    EXPECT_EQ(r.ResourceAmount, 5);
    auto video = redactor.RedactRecord(*records[1]);
    const auto& v = dynamic_cast<const VideoAdEvent&>(*video);
    EXPECT_EQ(v.Name + v.zone + v.adProvider, "<redacted><redacted><redacted>");
    auto tutorial = redactor.RedactRecord(*records[4]);
    EXPECT_EQ(dynamic_cast<const kernel::TutorialCompletionEvent&>(*tutorial).tutorialId, "<redacted>");

    struct Unknown : kernel::IEvent {};
    // A kind the redactor does not know gives null, not an unredacted copy, so callers must be
    // ready for a null record.
    EXPECT_EQ(redactor.RedactRecord(Unknown{}), nullptr);
}

// A text nested deeper than the JSON depth limit is never parsed or rewritten
// (its members cannot be checked for secrets), so none of it is shown.
TEST(SecretRedactorTest, ATextNestedTooDeepIsLeftOutWhole) {
    SecretRedactor redactor;
    // One object around 100000 arrays makes 100001 levels, far beyond 512. The notice gives only
    // the text's size.
    const std::string deep = R"({"session":"S-1","x":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_EQ(redactor.RedactJson(deep),
              "<a JSON text of " + std::to_string(deep.size()) + " bytes nested deeper than 512 levels, left out>");
    // One object and 500 arrays make 501 levels, still within the limit, so the text is parsed and
    // its session member removed as usual.
    const std::string fine = R"({"session":"S-1","x":)" + std::string(500, '[') + std::string(500, ']') + "}";
    EXPECT_EQ(redactor.RedactJson(fine), R"({"x":)" + std::string(500, '[') + std::string(500, ']') + "}");
}
