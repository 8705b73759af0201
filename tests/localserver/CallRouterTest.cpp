/*
 * Checks how the router takes a signed form, hands its JSON to a handler and turns the outcome
 * into a status and a body. The form's data2 must be the lower-case hex MD5 of data followed by
 * the secret. Most tests compare whole reply bodies as text, so member order and spacing count.
 * The later tests register handlers of their own to cover thrown exceptions, parameter checks and
 * the transaction around a call.
 */
#include "CallRouter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Database.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"

using namespace localserver;

namespace {

// The digests written out below are over these exact bytes, so changing even one space here calls
// for new digests.
constexpr const char* kEcho = R"({"voice":"ping","version":1.2,"protocol_version":2,"os":"ANDROID","time_zone_diff":1})";

std::string Form(const std::string& data, const std::string& signature) {
    return platform::EncodeForm({{"data", data}, {"data2", signature}});
}

}  // namespace

// The digest is a literal, not computed here, so a change to the hashing that altered signing and
// checking alike would still show up.
TEST(CallRouterTest, AnswersASignedEchoOnEitherFormOfThePath) {
    CallRouter router("s3cr3t");
    for (std::string path : {"echo", "/echo"}) {
        Reply reply = router.HandleCall(path, Form(kEcho, "6ea303c55a2eef447349913cfc5b4b07"));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, R"({"result":1,"errorCode":99,"message":"ping"})");
    }
}

// A bad signature gives error 10 and a missing or malformed part gives 11, both with HTTP status
// 200. In this table only the unknown path answers 404.
TEST(CallRouterTest, RefusesWhatIsNotProperlySignedOrFormed) {
    CallRouter router("s3cr3t");
    // Signs malformed data correctly, so that these cases are refused for their content and not
    // for their signature.
    auto sign = [](const std::string& data) { return platform::Crypto::Md5Hex(data + "s3cr3t"); };
    struct Case {
        const char* what;
        std::string path, body;
        int status;
        std::string reply;
    };
    const Case cases[] = {
        {"signature of another secret", "echo", Form(kEcho, "66a1e31bbe618be11f79577ee37b9bc2"), 200,
         R"({"result":2,"errorCode":10})"},
        {"upper-case signature", "echo", Form(kEcho, "6EA303C55A2EEF447349913CFC5B4B07"), 200,
         R"({"result":2,"errorCode":10})"},
        {"data changed after signing", "echo", Form(std::string(kEcho) + " ", "6ea303c55a2eef447349913cfc5b4b07"), 200,
         R"({"result":2,"errorCode":10})"},
        {"no signature", "echo", platform::EncodeForm({{"data", kEcho}}), 200, R"({"result":2,"errorCode":11})"},
        {"no form", "echo", "", 200, R"({"result":2,"errorCode":11})"},
        {"data not JSON", "echo", Form("{voice", sign("{voice")), 200, R"({"result":2,"errorCode":11})"},
        {"data not an object", "echo", Form("[1]", sign("[1]")), 200, R"({"result":2,"errorCode":11})"},
        {"echo without a voice", "echo", Form("{}", sign("{}")), 200, R"({"result":2,"errorCode":11})"},
        {"unknown call", "Nothing/Here", Form("{}", sign("{}")), 404, R"({"result":0,"errorCode":-1})"},
    };
    for (const auto& c : cases) {
        Reply reply = router.HandleCall(c.path, c.body);
        EXPECT_EQ(reply.status, c.status) << c.what;
        EXPECT_EQ(reply.body, c.reply) << c.what;
    }
}

TEST(CallRouterTest, AFailingHandlerIsAnUnexpectedExceptionNotACrash) {
    CallRouter router("s3cr3t");
    // The return type must be spelled out: the body only throws, so it would otherwise be deduced
    // as void. The path is registered with a leading slash and called without one.
    router.Register("/Broken/Call", [](const nlohmann::ordered_json&) -> nlohmann::ordered_json {
        throw std::runtime_error("boom");
    });
    std::string data = "{}";
    Reply reply = router.HandleCall("Broken/Call", Form(data, platform::Crypto::Md5Hex(data + "s3cr3t")));
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, R"({"result":0,"errorCode":3})");
}

// Code that recurses once per level could run out of stack on 100,000 nested arrays. The signature
// is right, so error 11 comes from the data itself.
TEST(CallRouterTest, DataNestedDeeperThanTheLimitIsRefusedUnread) {
    CallRouter router("s3cr3t");
    // The brackets balance, so the text is well-formed JSON and the refusal is not for a syntax
    // error.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    Reply reply = router.HandleCall("echo", Form(deep, platform::Crypto::Md5Hex(deep + "s3cr3t")));
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body, R"({"result":2,"errorCode":11})");
}

// The handler ignores what the helpers return, so a wrong type has to leave it by an exception,
// which the router answers with error 11 and the message. Parameters that are absent or null are
// accepted.
TEST(CallRouterTest, AParameterOfTheWrongTypeIsAnsweredWithItsName) {
    CallRouter router("s3cr3t");
    router.Register("Typed/Call", [](const nlohmann::ordered_json& p) {
        FlagParameter(p, "flag", false);
        IntegerParameter(p, "count", 0, 10);
        NumberParameter(p, "share");
        TextParameter(p, "name");
        return OkReply();
    });
    auto call = [&](const std::string& data) {
        return nlohmann::ordered_json::parse(
            router.HandleCall("Typed/Call", Form(data, platform::Crypto::Md5Hex(data + "s3cr3t"))).body);
    };
    // The limits of count are inclusive, so 11 is refused. 18446744073709551615 is 2^64 - 1, too
    // large for a signed 64-bit integer, and must be refused rather than wrap round to -1.
    struct Case {
        const char* data;
        const char* message;  // null: accepted
    } cases[] = {
        {R"({"flag":true,"count":3,"share":0.5,"name":"n"})", nullptr},
        {R"({"flag":null,"count":null})", nullptr},
        {R"({"flag":"yes"})", "the parameter \"flag\" must be true or false"},
        {R"({"count":"3"})", "the parameter \"count\" must be an integer"},
        {R"({"count":3.5})", "the parameter \"count\" must be an integer"},
        {R"({"count":11})", "the parameter \"count\" must be from 0 to 10"},
        {R"({"count":18446744073709551615})", "the parameter \"count\" must be an integer"},
        {R"({"share":"half"})", "the parameter \"share\" must be a number"},
        {R"({"name":["n"]})", "the parameter \"name\" must be a text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        auto reply = call(c.data);
        if (!c.message) {
            EXPECT_EQ(reply["result"], 1);
            continue;
        }
        EXPECT_EQ(reply["result"], 2);
        EXPECT_EQ(reply["errorCode"], 11);
        EXPECT_EQ(reply["message"], c.message);
    }
}

// A call changes everything it meant to or nothing: its statements share one
// transaction, kept only when the call answers OK.
TEST(CallRouterTest, OnlyACallThatAnswersOkKeepsItsChanges) {
    Database database;
    std::string error;
    ASSERT_TRUE(database.Open(":memory:", &error)) << error;
    ASSERT_TRUE(database.ExecScript("CREATE TABLE marks (name TEXT);", &error)) << error;
    // The router gets the same database the handlers write to; a transaction on another connection
    // would not cover their inserts.
    CallRouter router("s3cr3t", &database);
    auto mark = [&database](const char* name) { database.Query("INSERT INTO marks VALUES (?)", {Database::Text(name)}); };
    router.Register("Ok", [&](const nlohmann::ordered_json&) {
        mark("ok-1");
        mark("ok-2");
        return OkReply();
    });
    router.Register("Refused", [&](const nlohmann::ordered_json&) {
        mark("refused");
        return FailReply(11);
    });
    router.Register("Throws", [&](const nlohmann::ordered_json&) -> nlohmann::ordered_json {
        mark("throws");
        throw std::runtime_error("half-way");
    });
    router.Register("WrongType", [&](const nlohmann::ordered_json& p) {
        mark("wrong type");
        IntegerParameter(p, "count");
        return OkReply();
    });
    // The text in count makes WrongType fail, but only after its insert, so that insert has to be
    // undone. The other handlers do not look at the data.
    const std::string data = R"({"count":"x"})";
    for (const char* path : {"Ok", "Refused", "Throws", "WrongType"})
        router.HandleCall(path, Form(data, platform::Crypto::Md5Hex(data + "s3cr3t")));
    // Ordering by rowid gives the order of insertion. Just the two marks of Ok remain out of the
    // five inserted.
    auto rows = database.Query("SELECT name FROM marks ORDER BY rowid", {});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0][0], "ok-1");
    EXPECT_EQ((*rows)[1][0], "ok-2");
}
