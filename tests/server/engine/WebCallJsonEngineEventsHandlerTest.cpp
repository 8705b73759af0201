/*
 * Sends call events over a message bus and checks which analytics records the handler makes of
 * them, in which order, and that the session is missing from them. The fixture wires the handler
 * to a recording analytics object, so a test notifies the bus and then reads back what was
 * recorded. The last fixture replaces the hand-made events with a real call through the engine.
 * The handler hears the bus between Initialize and Dispose, so the fixture initializes it before a
 * test body runs.
 */
#include "server/engine/WebCallJsonEngineEventsHandler.h"

#include <gtest/gtest.h>

#include "CallTestSupport.h"
#include "server/protocol/ErrorCodes.h"

using namespace server;
using testsupport::TestEchoCall;
using Strings = std::vector<std::string>;

namespace {

class WebCallJsonEngineEventsHandlerTest : public ::testing::Test {
protected:
    WebCallJsonEngineEventsHandlerTest() { handler.Initialize(); }

    // The session goes in beside a harmless parameter, so a test can show that one is left out of
    // the record while the other stays.
    std::shared_ptr<TestEchoCall> Call(const std::string& command) {
        auto call = std::make_shared<TestEchoCall>();
        call->SetCommand(command);
        call->AddParameter("session", "S-secret");
        call->AddParameter("voice", "ping");
        return call;
    }
    // Every assertion report and design record, in order, as one line each.
    Strings Records() const {
        Strings out;
        // Errors and designs are recorded in separate lists, and kinds keeps their common order.
        // Each list has its own index, which moves on when an entry of its kind comes up: the
        // kinds error, design, error give errors[0], designs[0], errors[1].
        size_t error = 0, design = 0;
        for (const auto& kind : analytics->kinds) {
            if (kind == typeid(kernel::ErrorEvent).name()) {
                const auto& e = analytics->errors[error++];
                out.push_back("error " + e.Name);
            } else {
                const auto& d = analytics->designs[design++];
                std::string line = "design " + d.Name;
                for (const auto& c : *d.Categories) line += " | " + c;
                out.push_back(line);
            }
        }
        return out;
    }

    std::shared_ptr<kernel::MessageBusController> bus = std::make_shared<kernel::MessageBusController>();
    std::shared_ptr<testsupport::RecordingAnalytics> analytics = std::make_shared<testsupport::RecordingAnalytics>();
    std::shared_ptr<kernel::AssertionSystem> assertion =
        std::make_shared<kernel::AssertionSystem>(std::make_shared<kernel::AssertionSystemSettings>(), analytics);
    std::shared_ptr<SecretRedactor> redactor = std::make_shared<SecretRedactor>();
    // Members are built in the order of their declaration, so the handler has to stay below the
    // objects that its initializer takes.
    WebCallJsonEngineEventsHandler handler{bus, analytics, std::make_shared<kernel::JsonSystem>(), assertion, redactor};
};

}  // namespace

TEST_F(WebCallJsonEngineEventsHandlerTest, TheCallNameIsTheCommandUpperCasedWithUnderscores) {
    struct Case {
        const char *command, *name;
    };
    // One leading slash is dropped and the others become underscores, which is why "//InBox/Claim"
    // keeps an underscore in front.
    const Case cases[] = {{"/InBox/Claim", "INBOX_CLAIM"},
                          {"Buy/InApp", "BUY_INAPP"},
                          {"/User/RefreshRanking", "USER_REFRESHRANKING"},
                          {"//InBox/Claim", "_INBOX_CLAIM"},
                          {"echo", "ECHO"}};
    for (const auto& c : cases) EXPECT_EQ(WebCallJsonEngineEventsHandler::CallName(c.command), c.name) << c.command;
}

TEST_F(WebCallJsonEngineEventsHandlerTest, StartsAndSuccessesAreDesignRecordsWithoutTheSession) {
    auto call = Call("/InBox/Claim");
    bus->Notify(CallStartedEvent(call));
    bus->Notify(CallSuccessEvent(call, R"({"result":1,"errorCode":99,"session":"S-secret","prizes":[]})"));
    EXPECT_EQ(Records(), (Strings{"design INBOX_CLAIM | Server | Calls | Started",
                                  "design INBOX_CLAIM | Server | Calls | Success"}));
    ASSERT_EQ(analytics->designs.size(), 2u);
    // The whole map is compared, so a second parameter would fail the test as well as a session
    // left in the text.
    EXPECT_EQ(*analytics->designs[0].Parameters, (std::map<std::string, std::string>{{"Sent", R"({"voice":"ping"})"}}));
    EXPECT_EQ(*analytics->designs[1].Parameters,
              (std::map<std::string, std::string>{{"Received", R"({"result":1,"errorCode":99,"prizes":[]})"}}));
    EXPECT_FALSE(analytics->designs[0].Value.has_value());
}

TEST_F(WebCallJsonEngineEventsHandlerTest, ServerErrorsAssertAndReportUnlessTheCodeIsExpected) {
    struct Case {
        int code;
        Strings records;
    };
    // The first six codes are expected outcomes and leave neither an assertion nor a design
    // record. The others report both, except 0. A code without a name, such as 1903 or 13, appears
    // as "Unknown" in the design record.
    const Case cases[] = {
        {ErrorCodes::ConnectionError, {}},
        {ErrorCodes::None, {}},
        {ErrorCodes::BuildingsNone, {}},
        {ErrorCodes::DraventaCardsNone, {}},
        {ErrorCodes::SocialNetworkLinkNone, {}},
        {ErrorCodes::SocialNetworkLinkDoesNotExist, {}},
        {1903, {"error ASSERTION_FAILED", "design Unknown | Server | Calls | Server Failure | USER_CHECKLINK"}},
        {ErrorCodes::ServerUnderMaintenance,
         {"error ASSERTION_FAILED", "design Unknown | Server | Calls | Server Failure | USER_CHECKLINK"}},
        {ErrorCodes::ChestsNone,
         {"error ASSERTION_FAILED", "design ChestsNone | Server | Calls | Server Failure | USER_CHECKLINK"}},
        {ErrorCodes::ResultSessionAnotherDevice,
         {"error ASSERTION_FAILED",
          "design ResultSessionAnotherDevice | Server | Calls | Server Failure | USER_CHECKLINK"}},
        // 0 passes the assertion (it equals 0) but is still a failure.
        {ErrorCodes::ResultFatalError, {"design ResultFatalError | Server | Calls | Server Failure | USER_CHECKLINK"}},
    };
    for (const auto& c : cases) {
        // All three lists are cleared together, because Records() pairs kinds with the other two
        // by position.
        analytics->kinds.clear();
        analytics->errors.clear();
        analytics->designs.clear();
        // The name is looked up from the code, so the event carries a matching pair; 1903 has no
        // name and travels as UNKNOWN_ERROR.
        std::string id = ErrorCodesInverse::GetStringFromCode(c.code, "UNKNOWN_ERROR");
        bus->Notify(CallServerErrorEvent(Call("User/CheckLink"), id, c.code, R"({"result":2,"session":"S-secret"})"));
        EXPECT_EQ(Records(), c.records) << c.code;
        // The six expected codes record no design, and back() on an empty list would be undefined.
        if (!analytics->designs.empty()) {
            EXPECT_EQ(analytics->designs.back().Parameters->at("Received"), R"({"result":2})");
        }
    }
}

TEST_F(WebCallJsonEngineEventsHandlerTest, TheAssertionNamesTheCallAndTheError) {
    bus->Notify(CallServerErrorEvent(Call("/User/RefreshRanking"), "UNKNOWN_ERROR", 13, "{}"));
    ASSERT_EQ(analytics->errors.size(), 1u);
    EXPECT_EQ(analytics->errors[0].Severity, kernel::ErrorEvent::ESeverity::Debug);
    // Searching backwards from position 0 can match at the very start or nowhere, so this is a
    // prefix check. Whatever the assertion system appends after the "Received: 13" line is left
    // open.
    EXPECT_EQ(analytics->errors[0].Message.rfind(
                  "Server call /User/RefreshRanking failed with error UNKNOWN_ERROR.\nExpected: 0 Received: 13\n", 0),
              0u)
        << analytics->errors[0].Message;
}

TEST_F(WebCallJsonEngineEventsHandlerTest, AClientErrorIsACriticalErrorThenADesignRecord) {
    // The reply below is not JSON, so there is no session member to leave out. The value can be
    // hidden by replacing its text alone, and for that the redactor has to know it first.
    redactor->AddSecret("S-secret");
    CallException failure{"The reply is not a JSON object.", ""};
    bus->Notify(CallClientErrorEvent(failure, Call("/User/RefreshRanking"), "<html>S-secret</html>"));
    // The error name carries the command as it was given, slashes included, while the design
    // record uses the upper-cased call name.
    EXPECT_EQ(Records(), (Strings{"error CLIENT_ERROR_/User/RefreshRanking",
                                  "design USER_REFRESHRANKING | Server | Calls | Client Critical Failure"}));
    EXPECT_EQ(analytics->errors[0].Severity, kernel::ErrorEvent::ESeverity::Critical);
    EXPECT_EQ(analytics->errors[0].Message,
              "Client failed to process reply for call /User/RefreshRanking.\nException:The reply is not a JSON "
              "object.\nStack Trace:\n\nReply:\n<html><redacted></html>");
    EXPECT_EQ(analytics->designs[0].Parameters->at("Received"), "<html><redacted></html>");
}

TEST_F(WebCallJsonEngineEventsHandlerTest, ListensOnlyBetweenInitializeAndDispose) {
    // Were the handler subscribed twice, the single start event below would give two design
    // records instead of one.
    handler.Initialize();  // a second time changes nothing
    bus->Notify(CallStartedEvent(Call("echo")));
    EXPECT_EQ(analytics->designs.size(), 1u);
    handler.Dispose();
    bus->Notify(CallStartedEvent(Call("echo")));
    bus->Notify(CallServerErrorEvent(Call("echo"), "UNKNOWN_ERROR", 13, "{}"));
    EXPECT_EQ(analytics->designs.size(), 1u);
    EXPECT_TRUE(analytics->errors.empty());
    auto* global = static_cast<kernel::MessageBus*>(bus->GlobalBus.get());
    // Silence after Dispose could also come from a handler that ignores events, so the bus itself
    // is asked whether a listener is left.
    EXPECT_FALSE(global->Contains<CallStartedEvent>());
}

namespace {
class WebCallJsonEngineEventsHandlerEngineTest : public testsupport::CallEngineFixture {};
}  // namespace

TEST_F(WebCallJsonEngineEventsHandlerEngineTest, AFullCallLeavesNoSessionInAnyRecord) {
    auto records = std::make_shared<testsupport::RecordingAnalytics>();
    auto redactor = std::make_shared<SecretRedactor>();
    // No AddSecret is called in this test. The settings receive the redactor and then the session,
    // and the <redacted> expected below shows that the value got from one to the other.
    settings->SetRedactor(redactor);
    settings->SetSession("S-very-secret");
    // The assertion system can be null here because the call succeeds and no server error is
    // reported.
    WebCallJsonEngineEventsHandler handler(rig.bus, records, rig.json, nullptr, redactor);
    handler.Initialize();
    auto call = Make();
    call->AddParameter("session", settings->session());
    call->SetVoice("ping");
    // The server echoes the session inside another member, so dropping the "session" member would
    // not be enough to hide it.
    transport->QueueReply(200, R"({"result":1,"errorCode":99,"message":"echo S-very-secret"})");
    Start(call);
    Step(3);
    ASSERT_EQ(records->designs.size(), 2u);
    // The session was added first and is gone, while the parameters the engine adds to the call
    // follow "voice" in their order.
    EXPECT_EQ(records->designs[0].Parameters->at("Sent"),
              R"({"voice":"ping","version":1.2,"protocol_version":2,"os":"ANDROID","time_zone_diff":1})");
    EXPECT_EQ(records->designs[1].Parameters->at("Received"),
              R"({"result":1,"errorCode":99,"message":"echo <redacted>"})");
}
