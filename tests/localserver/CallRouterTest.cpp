#include "CallRouter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"

using namespace localserver;

namespace {

constexpr const char* kEcho = R"({"voice":"ping","version":1.2,"protocol_version":2,"os":"ANDROID","time_zone_diff":1})";

std::string Form(const std::string& data, const std::string& signature) {
    return platform::EncodeForm({{"data", data}, {"data2", signature}});
}

}  // namespace

TEST(CallRouterTest, AnswersASignedEchoOnEitherFormOfThePath) {
    CallRouter router("s3cr3t");
    for (std::string path : {"echo", "/echo"}) {
        Reply reply = router.HandleCall(path, Form(kEcho, "6ea303c55a2eef447349913cfc5b4b07"));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, R"({"result":1,"errorCode":99,"message":"ping"})");
    }
}

TEST(CallRouterTest, RefusesWhatIsNotProperlySignedOrFormed) {
    CallRouter router("s3cr3t");
    auto sign = [](const std::string& data) { return platform::Crypto::Md5Hex(data + "s3cr3t"); };
    struct Case {
        const char* what;
        std::string path, body;
        int status;
        std::string reply;
    };
    const Case cases[] = {
        {"signature of another secret", "echo", Form(kEcho, "66aab80e2a6e89c90b1180ef7e3aa2ef"), 200,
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
    router.Register("/Broken/Call", [](const nlohmann::ordered_json&) -> nlohmann::ordered_json {
        throw std::runtime_error("boom");
    });
    std::string data = "{}";
    Reply reply = router.HandleCall("Broken/Call", Form(data, platform::Crypto::Md5Hex(data + "s3cr3t")));
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body, R"({"result":0,"errorCode":3})");
}
