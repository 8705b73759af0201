/*
 * Drives the JSON call engine frame by frame against a scripted transport and checks what is sent,
 * which actions run and which events are raised. A test queues replies or transport failures,
 * starts calls and steps the frames by hand. Actions and events write into one shared trace, so
 * its order shows how a call went: started, then the actions, then the closing event, except that
 * a client error is announced before the failure action. Tests that run several calls clear the
 * trace or look at its end.
 */
#include "server/engine/WebCallJsonEngine.h"

#include <gtest/gtest.h>

#include "CallTestSupport.h"
#include "server/protocol/ErrorCodes.h"

using namespace server;
using testsupport::TestEchoCall;
using Strings = std::vector<std::string>;

namespace {

// The payload is compared as text, so the order of the members counts: first the call's own
// parameter, then those the engine adds.
constexpr const char* kEcho = R"({"voice":"ping","version":1.2,"protocol_version":2,"os":"ANDROID","time_zone_diff":1})";

class WebCallJsonEngineTest : public testsupport::CallEngineFixture {
protected:
    std::shared_ptr<TestEchoCall> Echo() {
        auto call = Make();
        call->SetVoice("ping");
        return call;
    }
    // Runs one call against one scripted reply until it has ended.
    std::shared_ptr<TestEchoCall> RunWithReply(long status, const std::string& body) {
        // The reply is queued before the start and waits for the request. Three frames are enough
        // to start the call, take the reply and end it.
        auto call = Echo();
        transport->QueueReply(status, body);
        Start(call);
        Step(3);
        return call;
    }
};

}  // namespace

TEST_F(WebCallJsonEngineTest, SendsTheEchoPayloadSignedAsOneFormPost) {
    Start(Echo());
    // No reply is queued, so after two frames the request is out and the call is still open.
    Step(2);
    ASSERT_EQ(transport->sent().size(), 1u);
    const auto& request = transport->sent()[0];
    EXPECT_EQ(request.method, platform::HttpMethod::Post);
    EXPECT_EQ(request.url, "http://game.test/index.php/echo");
    ASSERT_EQ(request.form.size(), 2u);
    EXPECT_EQ(request.form[0].first, "data");
    EXPECT_EQ(request.form[1].first, "data2");
    EXPECT_EQ(SentData(0), kEcho);
    EXPECT_EQ(SentSignature(0), "6ea303c55a2eef447349913cfc5b4b07");
    EXPECT_EQ(request.timeoutSeconds, 30);
}

TEST_F(WebCallJsonEngineTest, TheUrlIsTheServerUrlAndThePathWithOneLeadingSlashRemoved) {
    struct Case {
        std::string command, url, logged;
    };
    // One leading slash of the command is removed, so the third row still has one left. In the
    // last row the request keeps its double slash while the logged address shows a single one.
    const Case cases[] = {
        {"InBox/Claim", "http://game.test/index.php/InBox/Claim", "http://game.test/index.php/InBox/Claim"},
        {"/InBox/Claim", "http://game.test/index.php/InBox/Claim", "http://game.test/index.php/InBox/Claim"},
        {"//InBox/Claim", "http://game.test/index.php//InBox/Claim", "http://game.test/index.php//InBox/Claim"},
        {"InBox//Claim", "http://game.test/index.php/InBox//Claim", "http://game.test/index.php/InBox/Claim"},
    };
    for (const auto& c : cases) {
        log.Clear();
        Start(Make(c.command));
        Step(2);
        ASSERT_FALSE(transport->sent().empty());
        EXPECT_EQ(transport->sent().back().url, c.url);
        EXPECT_TRUE(log.Contains(platform::LogLevel::Info, c.logged)) << c.command;
        // The call is answered so that it ends before the next row; otherwise the next call would
        // wait behind it and back() would still show the old request.
        transport->QueueReply(200, R"({"result":1,"errorCode":99})");
        Step(2);
    }
}

TEST_F(WebCallJsonEngineTest, TheReplyDecidesTheActionAndTheEvent) {
    struct Case {
        std::string body;
        bool block;
        Strings expected;
    };
    // A result of 1 runs the OK actions whatever the error code is, as 1300 shows. With any other
    // result here the code picks the event: 200 runs the failure action and yet ends as a success,
    // 1800 ends as a server error. An error code that is missing from the reply is reported as -1.
    const Case cases[] = {
        {R"({"result":1,"errorCode":99,"message":"pong"})", true, {"base ok echo", "ok echo", "success echo"}},
        {R"({"result":1,"errorCode":1300})", true, {"base ok echo", "ok echo", "success echo"}},
        {R"({"result":2,"errorCode":200})", true, {"fail echo", "success echo"}},  // BuildingsNone
        {R"({"result":2,"errorCode":1800})", true, {"fail echo", "server error echo ChestsNone 1800"}},
        {R"({"result":2,"errorCode":13})", true, {"fail echo", "server error echo UNKNOWN_ERROR 13"}},
        {R"({"result":0,"errorCode":10})", true, {"fail echo", "server error echo BadSign 10"}},
        {R"({"result":2,"errorCode":101})", true,
         {"another device echo", "server error echo ResultSessionAnotherDevice 101"}},
        {R"({"result":2,"errorCode":101})", false,
         {"another device echo", "fail echo", "server error echo ResultSessionAnotherDevice 101"}},
        {R"({"errorCode":5})", true, {"fail echo", "server error echo ErrorDownloadingGameData 5"}},
        {R"({})", true, {"fail echo", "server error echo UNKNOWN_ERROR -1"}},
        {R"({"RESULT":1,"ErrorCode":99})", true, {"base ok echo", "ok echo", "success echo"}},  // keys in any case
    };
    for (const auto& c : cases) {
        trace.clear();
        // The flag decides whether code 101 also runs the failure action: when it is true, the
        // action for another device replaces it, and when false both run.
        kernelSettings->blockCallOnInvalidSession = c.block;
        RunWithReply(200, c.body);
        Strings expected{"started echo"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(trace, expected) << c.body << " block " << c.block;
    }
}

TEST_F(WebCallJsonEngineTest, AnErrorStatusIsAReplyLikeAnyOther) {
    // The body decides, not the HTTP status: with result 1 even a 500 runs the OK actions.
    auto call = RunWithReply(500, R"({"result":1,"errorCode":99,"message":"pong"})");
    EXPECT_EQ(trace, (Strings{"started echo", "base ok echo", "ok echo", "success echo"}));
    EXPECT_EQ(call->message, "pong");
}

TEST_F(WebCallJsonEngineTest, RepliesThatCannotBeMergedAreClientErrorsThatRunTheFailureAction) {
    platform::CapturingLogSink errors;
    // These cover text that is not JSON, an empty body, members of the wrong type, JSON that is
    // not an object and an object cut short.
    for (std::string body : {"<html>502</html>", "", R"({"result":"one"})", R"({"result":1,"message":7})", "null",
                             "[1,2]", R"({"result":1)"}) {
        trace.clear();
        auto call = RunWithReply(200, body);
        EXPECT_EQ(trace, (Strings{"started echo", "client error echo", "fail echo"})) << body;
        // A bad reply is refused as a whole. In the fourth body the result of 1 is valid, but the
        // message of 7 is not a text, so the result stays 0.
        EXPECT_EQ(call->result, 0) << body;
        EXPECT_EQ(call->command(), "echo");  // nothing of the call was lost
    }
}

// Every reply is logged through the secret filter before it is merged: one
// nested 100,000 deep is neither parsed nor written there, and fails the call
// as a client error that changes nothing of it.
TEST_F(WebCallJsonEngineTest, AReplyNestedFarTooDeepIsAClientErrorThatChangesNothing) {
    const std::string deep = R"({"result":1,"message":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    auto call = Echo();
    // The starting text makes a partial merge visible: if the reply touched the message before
    // failing, "before" would be gone.
    call->message = "before";
    transport->QueueReply(200, deep);
    Start(call);
    Step(3);
    EXPECT_EQ(trace, (Strings{"started echo", "client error echo", "fail echo"}));
    EXPECT_EQ(call->message, "before");
    EXPECT_EQ(call->result, 0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "nested deeper than 512 levels, left out>"));
    // The reply is over 200,000 characters long, so a bound of 1000 on each log entry shows that
    // it was not copied into one.
    for (const auto& entry : log.Entries()) EXPECT_LT(entry.text.size(), 1000u) << "the reply is not written out";
}

TEST_F(WebCallJsonEngineTest, AReplyFillsTheCallAndTheSharedModelsItPointsAt) {
    // The model holds values before the call, so the test can tell a merge from a replacement. The
    // reply raises gems from 1 to 10 and does not mention gold or nick, which must keep 5 and
    // "kept".
    auto shared = std::make_shared<testsupport::TestPlayerModel>();
    shared->nick = "kept";
    shared->resources = {{"gems", 1}, {"gold", 5}};
    auto call = Echo();
    call->player = shared;
    // The reply also names the command and the tries left, which belong to the call itself and
    // must not be taken from the server.
    transport->QueueReply(200, R"({"result":1,"errorCode":99,"message":"pong",
        "player":{"elo":12,"resources":{"gems":10}},"command":"hacked","leftTries":99})");
    Start(call);
    Step(3);
    EXPECT_EQ(call->player, shared);  // the same object, filled in place
    EXPECT_EQ(shared->nick, "kept");
    EXPECT_EQ(shared->elo, 12);
    EXPECT_EQ(shared->resources, (std::map<std::string, int>{{"gems", 10}, {"gold", 5}}));
    EXPECT_EQ(call->message, "pong");
    EXPECT_EQ(call->command(), "echo");  // never set by a reply
    EXPECT_EQ(call->leftTries(), 3);
}

TEST_F(WebCallJsonEngineTest, ThreeTransportFailuresEndInConnectionErrorWithOneParameterMap) {
    auto call = Echo();
    Start(call);
    // A failed attempt uses up one of the three tries and a new attempt announces the start again.
    // The failure action and the server error wait until no try is left, so they appear once.
    for (int i = 0; i < 3; ++i) {
        transport->QueueTransportFailure();
        Step(3);
    }
    EXPECT_EQ(trace, (Strings{"started echo", "started echo", "started echo", "fail echo",
                              "server error echo ConnectionError 4"}));
    ASSERT_EQ(transport->sent().size(), 3u);
    // The parameters the engine adds must not pile up over the tries, so the repeated payloads
    // have to equal the first one.
    EXPECT_EQ(SentData(1), SentData(0));
    EXPECT_EQ(SentData(2), kEcho);
    EXPECT_EQ(call->errorCode, ErrorCodes::ConnectionError);
    EXPECT_EQ(call->result, 0);
    EXPECT_EQ(call->leftTries(), 0);
    Step(5);
    EXPECT_EQ(transport->sent().size(), 3u);  // no fourth try
}

TEST_F(WebCallJsonEngineTest, ASuccessOnTheSecondTryRunsOnlyTheOkAction) {
    Start(Echo());
    transport->QueueTransportFailure("Connection reset by peer");
    transport->QueueReply(200, R"({"result":1,"errorCode":99})");
    // The six frames cover both attempts. The failure action is absent from the trace because a
    // try was still left when the first attempt failed.
    Step(6);
    EXPECT_EQ(trace, (Strings{"started echo", "started echo", "base ok echo", "ok echo", "success echo"}));
}

TEST_F(WebCallJsonEngineTest, AFailingOkActionIsAClientErrorAndRunsTheFailureActionToo) {
    auto call = Echo();
    transport->QueueReply(200, R"({"result":1,"errorCode":99})");
    // The call is started through its own Call, so that the test can hand in an action that
    // throws. The reply itself was good, which is why "base ok echo" is there, but the exception
    // turns the ending into a client error.
    call->Call([](CallBase&) { throw std::runtime_error("the OK action failed"); },
               [this](CallBase& c) { trace.push_back("fail " + c.command()); });
    Step(3);
    EXPECT_EQ(trace, (Strings{"started echo", "base ok echo", "client error echo", "fail echo"}));
}

TEST_F(WebCallJsonEngineTest, QueuedCallsGoOneAtATimeWithAFrameBetween) {
    auto first = Make("First/Call");
    auto second = Make("Second/Call");
    Start(first);
    Start(second);
    Step(3);
    ASSERT_EQ(transport->sent().size(), 1u);  // the second waits for the first
    transport->QueueReply(200, R"({"result":1,"errorCode":99})");
    Step();  // the first ends in this frame
    EXPECT_EQ(trace.back(), "success First/Call");
    EXPECT_EQ(transport->sent().size(), 1u);
    Step();  // and the second starts in the next one
    ASSERT_EQ(transport->sent().size(), 2u);
    EXPECT_EQ(transport->sent()[1].url, "http://game.test/index.php/Second/Call");
}

TEST_F(WebCallJsonEngineTest, UrgentCallsGoFirstAndNowCallsAtOnce) {
    // Four calls with three priorities: the first is in flight when the others arrive, the
    // immediate one goes out beside it, and the urgent one overtakes the normal one that was
    // queued earlier.
    auto blocking = Make("Normal/First");
    auto normal = Make("Normal/Second");
    auto urgent = Make<TestEchoCall>("Urgent/Call");
    urgent->SetPriorityForTest(CallBase::ePriority::PRIORITY_URGENT);
    auto now = Make<TestEchoCall>("Now/Call");
    now->SetPriorityForTest(CallBase::ePriority::PRIORITY_NOW);
    Start(blocking);
    Step(2);  // in flight
    Start(normal);
    Start(urgent);
    Start(now);  // sent beside the one in flight
    // There is no step since the call was started, so the second request must have been sent from
    // within Start itself.
    ASSERT_EQ(transport->sent().size(), 2u);
    EXPECT_EQ(transport->sent()[1].url, "http://game.test/index.php/Now/Call");
    // Three replies are enough to get the fourth request sent. The last call stays unanswered, as
    // the order of sending is all that is checked.
    for (int i = 0; i < 3; ++i) transport->QueueReply(200, R"({"result":1,"errorCode":99})");
    Step(6);
    ASSERT_EQ(transport->sent().size(), 4u);
    EXPECT_EQ(transport->sent()[2].url, "http://game.test/index.php/Urgent/Call");
    EXPECT_EQ(transport->sent()[3].url, "http://game.test/index.php/Normal/Second");
}

TEST_F(WebCallJsonEngineTest, ANowCallRetriesAtOnce) {
    auto now = Make<TestEchoCall>("Now/Call");
    now->SetPriorityForTest(CallBase::ePriority::PRIORITY_NOW);
    Start(now);
    EXPECT_EQ(transport->sent().size(), 1u);
    transport->QueueTransportFailure();
    Step();  // the failure comes in and the next try goes out in the same frame
    EXPECT_EQ(transport->sent().size(), 2u);
}

TEST_F(WebCallJsonEngineTest, StopForgetsQueuedAndRunningCallsAndStartsAgain) {
    Start(Make("In/Flight"));
    Step(2);
    Start(Make("Queued/Call"));
    // One call is in flight and one is still queued. The transport has a single request to cancel,
    // because the queued call never reached it.
    callEngine->Stop();
    // A reply that comes after the stop must find no call to complete, so the trace stays at the
    // one start.
    transport->QueueReply(200, R"({"result":1,"errorCode":99})");
    Step(4);
    EXPECT_EQ(trace, (Strings{"started In/Flight"}));  // no action, no event
    EXPECT_EQ(transport->cancelledCount(), 1);
    // Stopping is not final: a call added afterwards goes through as usual.
    Start(Echo());
    Step(2);
    transport->QueueReply(200, R"({"result":1,"errorCode":99})");
    Step(2);
    EXPECT_EQ(trace.back(), "success echo");
}

TEST_F(WebCallJsonEngineTest, WithoutASigningSecretNothingIsSentAndTheCallFails) {
    settings->SetPlainSecret("");
    settings->_serverHash.clear();
    auto call = Echo();
    Start(call);
    Step(3);
    EXPECT_TRUE(transport->sent().empty());
    // There is no "started echo", as the call fails before its start is announced, and the single
    // failure shows that it is not tried again.
    EXPECT_EQ(trace, (Strings{"client error echo", "fail echo"}));
    EXPECT_EQ(call->errorCode, ErrorCodes::BadSign);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "no signing secret is configured"));
}

TEST_F(WebCallJsonEngineTest, TheSessionNeverReachesTheLog) {
    settings->SetSession("S-very-secret");
    // The parameter is left out of the log by its name, but the reply repeats the value inside
    // "message", where it is found only because the redactor knows it.
    callEngine->redactor->AddSecret(settings->session());
    auto call = Echo();
    call->AddParameter("session", settings->session());
    transport->QueueReply(200, R"({"result":1,"errorCode":99,"message":"S-very-secret"})");
    Start(call);
    Step(3);
    EXPECT_NE(SentData(0).find("S-very-secret"), std::string::npos);  // sent, of course
    for (const auto& entry : log.Entries()) {
        EXPECT_EQ(entry.text.find("S-very-secret"), std::string::npos) << entry.text;
        EXPECT_EQ(entry.text.find("\"session\""), std::string::npos) << entry.text;
    }
    // The payload must still be logged without the session; an engine that logged nothing would
    // pass the loop above.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, R"({"voice":"ping","version":1.2)"));
}

TEST_F(WebCallJsonEngineTest, AFailingFailureActionEndsThatCallButNotTheQueue) {
    auto call = Echo();
    transport->QueueReply(200, R"({"result":2,"errorCode":13})");
    // The OK action may be null, since a result of 2 does not reach it. The exception from the
    // failure action must stay inside the engine, or the next call could not run.
    call->Call(nullptr, [](CallBase&) { throw std::runtime_error("the failure action failed"); });
    Step(3);
    Start(Make("Next/Call"));
    transport->QueueReply(200, R"({"result":1,"errorCode":99})");
    Step(4);
    EXPECT_EQ(trace.back(), "success Next/Call");
}

TEST_F(WebCallJsonEngineTest, RequestsTakeTheTimeOutOfTheSettings) {
    // A fractional value that differs from the 30 seconds seen above shows that the setting is
    // used and not rounded.
    settings->_requestTimeoutSeconds = 7.5;
    Start(Echo());
    Step(2);
    ASSERT_EQ(transport->sent().size(), 1u);
    EXPECT_EQ(transport->sent()[0].timeoutSeconds, 7.5);
}
