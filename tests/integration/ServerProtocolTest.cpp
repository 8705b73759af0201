// Signed calls to a running orchard-server, and every fault switch as the client sees it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LocalServerFixture.h"
#include "platform/crypto/Crypto.h"

using nlohmann::ordered_json;

namespace {

// The signature is taken over the exact text of the data field, so this stays a raw string; the
// bad-signature test hashes the same bytes.
constexpr const char* kEcho = R"({"voice":"ping","version":1.2,"protocol_version":2,"os":"ANDROID","time_zone_diff":1})";
constexpr const char* kEchoReply = R"({"result":1,"errorCode":99,"message":"ping"})";

// The server itself comes from LocalServerFixture. A fatal failure in SetUp skips the test body,
// so a server that did not start shows its own output instead of a row of failed calls.
class ServerProtocolTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.output(); }
};

}  // namespace

TEST_F(ServerProtocolTest, ASignedEchoIsAnsweredOnEveryFormOfThePath) {
    for (std::string command : {"echo", "/echo"}) {
        auto reply = Call(command, kEcho);
        EXPECT_FALSE(reply.transportError) << reply.error;
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, kEchoReply) << command;
    }
    // "//echo" keeps its second slash on the wire; the server knows it as the same call.
    EXPECT_EQ(Call("//echo", kEcho).body, kEchoReply);
    // "echo", "/echo" and "//echo" add up under one key, so the server counts by the path without
    // its leading slashes.
    EXPECT_EQ(Requests(), ordered_json::parse(R"({"echo":3})"));
}

TEST_F(ServerProtocolTest, ABadSignatureIsRefused) {
    std::string data = kEcho;
    struct Case {
        const char* what;
        std::string signature;
    };
    const Case cases[] = {
        {"signed with another secret", platform::Crypto::Md5Hex(data + "another secret")},
        {"signed with no secret", platform::Crypto::Md5Hex(data)},
        {"upper case", [&] {
             // The digest is right except for its letter case, so this case fails unless the
             // server compares signatures case-sensitively. The cast to unsigned char is needed
             // because toupper is undefined for negative values.
             std::string s = signer.Sign(data);
             for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             return s;
         }()},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        // The form is built by hand because Call takes no signature: data carries the text and
        // data2 the signature under test.
        auto reply = Send(platform::HttpRequest::Post(settings->serverURL() + "echo", {{"data", data}, {"data2", c.signature}}));
        EXPECT_EQ(reply.body, R"({"result":2,"errorCode":10})") << c.what;
    }
}

TEST_F(ServerProtocolTest, DroppedConnectionsAreTransportFailuresUntilTheSwitchIsUsedUp) {
    // With times at 2, tries 0 and 1 are dropped and the third call gets the normal reply.
    SetFault({{"kind", "drop"}, {"times", "2"}});
    for (int i = 0; i < 2; ++i) {
        auto dropped = Call("echo", kEcho);
        EXPECT_TRUE(dropped.transportError) << "try " << i;
        EXPECT_FALSE(dropped.error.empty());
    }
    EXPECT_EQ(Call("echo", kEcho).body, kEchoReply);
    EXPECT_EQ(Requests()["echo"], 3);  // all three reached the server
}

TEST_F(ServerProtocolTest, AReplyDelayedPastTheTimeOutIsATransportFailure) {
    SetFault({{"kind", "delay"}, {"ms", "3000"}});
    // The third argument is the time-out in seconds, so 0.3 runs out long before the 3000 ms delay
    // ends.
    auto late = Call("echo", kEcho, 0.3);
    EXPECT_TRUE(late.transportError);
    // Leaving out the first letter lets both "Timeout" and "timeout" match.
    EXPECT_NE(late.error.find("imeout"), std::string::npos) << late.error;
    EXPECT_EQ(Call("echo", kEcho, 5).body, kEchoReply);  // the delay was for one request
}

TEST_F(ServerProtocolTest, AShortDelayStillAnswers) {
    SetFault({{"kind", "delay"}, {"ms", "50"}});
    EXPECT_EQ(Call("echo", kEcho, 5).body, kEchoReply);
}

TEST_F(ServerProtocolTest, ChosenResultCodesNonJsonBodiesAndErrorStatusesReachTheClient) {
    struct Case {
        platform::FormFields fault;
        long status;
        std::string body;
    };
    // The first three faults replace the body and keep status 200. The last keeps echo's own body
    // and changes only the status, and a 500 still counts as an answer, not as a transport
    // failure.
    const Case cases[] = {
        {{{"kind", "reply"}, {"result", "2"}, {"errorCode", "13"}}, 200, R"({"result":2,"errorCode":13})"},
        {{{"kind", "reply"}, {"result", "1"}, {"errorCode", "1300"}}, 200, R"({"result":1,"errorCode":1300})"},
        {{{"kind", "reply"}, {"result", "2"}, {"errorCode", "101"}, {"path", "/echo"}}, 200,
         R"({"result":2,"errorCode":101})"},
        {{{"kind", "status"}, {"status", "500"}}, 500, kEchoReply},  // an error status with a JSON body
    };
    for (const auto& c : cases) {
        // No times field is sent, so a switch covers a single request and is used up before the
        // next case sets its own.
        SetFault(c.fault);
        auto reply = Call("echo", kEcho);
        EXPECT_FALSE(reply.transportError);
        EXPECT_EQ(reply.status, c.status) << platform::EncodeForm(c.fault);
        EXPECT_EQ(reply.body, c.body) << platform::EncodeForm(c.fault);
    }
    SetFault({{"kind", "nonjson"}});
    auto html = Call("echo", kEcho);
    EXPECT_EQ(html.status, 200);
    // With exceptions turned off, parse returns a discarded value for text that is not JSON.
    EXPECT_TRUE(ordered_json::parse(html.body, nullptr, false).is_discarded()) << html.body;
    EXPECT_EQ(Call("echo", kEcho).body, kEchoReply);  // every switch was for one request
}

TEST_F(ServerProtocolTest, FaultsCanBeLimitedToOnePathAndReset) {
    // A times of -1 keeps the switch on until the reset, and the path leaves echo untouched.
    SetFault({{"kind", "reply"}, {"result", "0"}, {"errorCode", "5"}, {"path", "Other/Call"}, {"times", "-1"}});
    EXPECT_EQ(Call("echo", kEcho).body, kEchoReply);
    EXPECT_EQ(Call("/Other/Call", "{}").body, R"({"result":0,"errorCode":5})");
    EXPECT_EQ(Call("/Other/Call", "{}").body, R"({"result":0,"errorCode":5})");
    EXPECT_EQ(Send(platform::HttpRequest::Post(server.baseUrl() + "control/reset", {})).body, "ok");
    EXPECT_EQ(Call("/Other/Call", "{}").status, 404);  // no such call once the switch is off
    // The reset cleared the counters too: one echo and two Other/Call requests came before it, and
    // only the call answered with 404 is left. Unknown calls are therefore counted as well.
    EXPECT_EQ(Requests(), ordered_json::parse(R"({"Other/Call":1})"));
}

TEST_F(ServerProtocolTest, AMalformedFaultIsRefused) {
    auto reply = Send(platform::HttpRequest::Post(server.baseUrl() + "control/fault", {{"kind", "explode"}}));
    EXPECT_EQ(reply.status, 400);
    EXPECT_EQ(reply.body, "unknown kind 'explode'");
}
