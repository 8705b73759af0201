// Real calls through the call engine and libcurl to orchard-server on loopback,
// and every fault switch as the engine handles it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "CallTestSupport.h"
#include "LocalServerFixture.h"

using testsupport::TestEchoCall;
using Strings = std::vector<std::string>;

namespace {

// Sends echo calls and compares the complete trace of their events, so a missing, extra or
// reordered event fails a test. The rig holds that trace and the call engine; the fixture supplies
// the server and the faults it plays.
class CallEngineTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running()) << server.output();
        Step();  // the engine starts its send loop
    }
    std::shared_ptr<TestEchoCall> Echo(const std::string& voice = "ping") {
        auto call = rig.Make();
        call->SetVoice(voice);
        return call;
    }
    // Starts the call and steps until its last event (bounded).
    void Run(const std::shared_ptr<server::CallBase>& call, size_t events) {
        // The events argument is the expected trace length, and stepping stops once it is reached.
        // If fewer arrive, the bounded wait fails and prints what did come.
        rig.Start(call);
        bool done = testsupport::StepUntil(
            engine, [&] { return rig.trace.size() >= events; }, [&] { transport.WaitForActivity(20); }, 30);
        EXPECT_TRUE(done) << "trace so far: " << ::testing::PrintToString(rig.trace);
    }

    // Declared before rig, which is built from it, and borrowed from the fixture through an empty
    // deleter.
    std::shared_ptr<platform::IHttpTransport> sharedTransport{&transport, [](platform::IHttpTransport*) {}};
    testsupport::CallEngineRig rig{engine, sharedTransport, settings};
};

}  // namespace

TEST_F(CallEngineTest, ASignedEchoComesBack) {
    auto call = Echo("hello over loopback");
    Run(call, 4);
    EXPECT_EQ(rig.trace, (Strings{"started echo", "base ok echo", "ok echo", "success echo"}));
    EXPECT_EQ(call->message, "hello over loopback");
    EXPECT_EQ(call->result, 1);
    EXPECT_EQ(call->errorCode, 99);
}

TEST_F(CallEngineTest, ABadSignatureIsRefusedAsBadSign) {
    // Changed only on the client, so the call is signed with a secret the server does not share.
    settings->SetPlainSecret("not the server's secret");
    auto call = Echo();
    Run(call, 3);
    EXPECT_EQ(rig.trace, (Strings{"started echo", "fail echo", "server error echo BadSign 10"}));
}

TEST_F(CallEngineTest, DroppedConnectionsAreRetriedWithTheSameCall) {
    // Two attempts are dropped and the third gets through, which gives three "started" events from
    // one call object.
    SetFault({{"kind", "drop"}, {"times", "2"}});
    auto call = Echo();
    Run(call, 6);
    EXPECT_EQ(rig.trace, (Strings{"started echo", "started echo", "started echo", "base ok echo", "ok echo",
                                  "success echo"}));
    EXPECT_EQ(call->message, "ping");
    // The server counts the dropped attempts too: 2 dropped and 1 answered.
    EXPECT_EQ(Requests()["echo"], 3);
}

TEST_F(CallEngineTest, ThreeDropsEndInConnectionError) {
    // One drop more than above uses up the last attempt: three starts, no fourth, then code 4.
    SetFault({{"kind", "drop"}, {"times", "3"}});
    auto call = Echo();
    Run(call, 5);
    EXPECT_EQ(rig.trace, (Strings{"started echo", "started echo", "started echo", "fail echo",
                                  "server error echo ConnectionError 4"}));
    EXPECT_EQ(call->errorCode, 4);
}

TEST_F(CallEngineTest, AReplyDelayedPastTheTimeOutIsRetriedLikeATransportFailure) {
    // At 0.3 seconds the engine gives up long before the 3000 ms reply. The fault hits one
    // request, so the second attempt succeeds.
    settings->_requestTimeoutSeconds = 0.3;
    SetFault({{"kind", "delay"}, {"ms", "3000"}});
    auto call = Echo();
    Run(call, 5);
    EXPECT_EQ(rig.trace, (Strings{"started echo", "started echo", "base ok echo", "ok echo", "success echo"}));
}

TEST_F(CallEngineTest, ChosenCodesNonJsonBodiesAndErrorStatusesAreHandledAsTheRulesSay) {
    struct Case {
        platform::FormFields fault;
        Strings expected;
    };
    // Each case shows a single start, so none of these replies is retried. Code 200 still ends in
    // success after its fail event, and a 500 status does not stop the reply from being handled as
    // a normal one.
    const Case cases[] = {
        {{{"kind", "reply"}, {"result", "2"}, {"errorCode", "13"}},
         {"started echo", "fail echo", "server error echo UNKNOWN_ERROR 13"}},
        {{{"kind", "reply"}, {"result", "2"}, {"errorCode", "200"}}, {"started echo", "fail echo", "success echo"}},
        {{{"kind", "reply"}, {"result", "2"}, {"errorCode", "101"}},
         {"started echo", "another device echo", "server error echo ResultSessionAnotherDevice 101"}},
        {{{"kind", "nonjson"}}, {"started echo", "client error echo", "fail echo"}},
        {{{"kind", "status"}, {"status", "500"}}, {"started echo", "base ok echo", "ok echo", "success echo"}},
    };
    for (const auto& c : cases) {
        // Without this, the events left by the previous case would satisfy Run's wait before the
        // new call was answered.
        rig.trace.clear();
        SetFault(c.fault);
        Run(Echo(), c.expected.size());
        EXPECT_EQ(rig.trace, c.expected) << platform::EncodeForm(c.fault);
    }
}
