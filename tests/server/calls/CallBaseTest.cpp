/*
 * Checks what a call does around its sending: the parameters it adds by itself, the misuse it
 * refuses, and how ProcessResult turns a result and error code into an action or an analytics
 * error. The ProcessResult tests write result and errorCode straight into the call, so no server
 * reply has to be parsed. The last test binds collaborators in a container and checks which of
 * them Inject places in a call and in a new engine.
 */
#include "server/calls/CallBase.h"

#include <gtest/gtest.h>

#include "CallTestSupport.h"
#include "ExpectMisuse.h"
#include "server/protocol/ErrorCodes.h"

using namespace server;
using testsupport::TestEchoCall;

namespace {
class CallBaseTest : public testsupport::CallEngineFixture {};
}  // namespace

TEST_F(CallBaseTest, CallAddsTheCommonParametersLastWithReplacement) {
    auto call = Make();
    call->AddParameter("time_zone_diff", 7);  // set earlier: keeps its place, takes the value
    call->SetVoice("ping");
    // An offset of minus three and a half hours is sent as -3: the half hour is dropped toward
    // zero, not rounded down to -4.
    device.SetLocalOffset(platform::TimeSpan(0, -3, -30, 0));
    Start(call);
    EXPECT_EQ(call->callParameters.ToJson(),
              R"({"time_zone_diff":-3,"voice":"ping","version":1.2,"protocol_version":2,"os":"ANDROID"})");
    EXPECT_EQ(call->leftTries(), 3);
}

TEST_F(CallBaseTest, OnceParametersRefuseASecondValueOthersKeepTheirPlace) {
    auto call = Make();
    call->SetVoice("ping");
    // The voice is added without replacement, so a second value throws and the JSON below still
    // holds "ping".
    EXPECT_THROW(call->SetVoice("again"), std::invalid_argument);
    call->AddParameter("a", 1);
    call->AddParameter("b", true);
    call->AddParameter("a", "text");
    EXPECT_EQ(call->callParameters.ToJson(), R"({"voice":"ping","a":"text","b":true})");
}

TEST_F(CallBaseTest, MisuseSaysWhatToDo) {
    TestEchoCall onStack;
    // The call is wired first so that the missing shared owner is the one thing wrong; otherwise
    // the missing engine could be what is reported.
    Wire(onStack);
    EXPECT_MISUSE(onStack.Call(nullptr, nullptr), "make calls as shared objects");
    auto unwired = std::make_shared<TestEchoCall>();
    EXPECT_MISUSE(unwired->Call(nullptr, nullptr), "the call has no engine; inject it");
}

TEST_F(CallBaseTest, AFailureIsReportedWithTheParametersAsTextsWithoutTheSession) {
    auto call = Make("/InBox/Claim");
    call->AddParameter("session", "S-1");
    call->AddParameter("message_id", "m1");
    call->AddParameter("price", 0.99f);
    call->AddParameter("nicks", std::vector<std::string>{"a", "b"});
    call->result = 2;
    call->errorCode = 1201;
    call->ProcessResult();
    ASSERT_EQ(analytics->errors.size(), 1u);
    EXPECT_EQ(analytics->errors[0].Name, "RESULT 2 ON CALL /InBox/Claim");
    EXPECT_EQ(analytics->errors[0].Severity, kernel::ErrorEvent::ESeverity::Warning);
    // The session is left out of the report. The other values become texts: 0.99f gives "0.99",
    // and the array becomes its own JSON inside a string, hence the escaped quotes.
    EXPECT_EQ(analytics->errors[0].Message, R"({"message_id":"m1","price":"0.99","nicks":"[\"a\",\"b\"]"})");

    // The same call is processed again with result 2 still set. This code gets a fixed name
    // without the path, and the call remembers the refusal.
    call->errorCode = ErrorCodes::ResultSessionAnotherDevice;
    call->ProcessResult();
    ASSERT_EQ(analytics->errors.size(), 2u);
    EXPECT_EQ(analytics->errors[1].Name, "RESULT 2 ANOTHER DEVICE SESSION");
    EXPECT_TRUE(call->refusedForAnotherDevice());
}

TEST_F(CallBaseTest, AnOkResultRunsTheCommonOkHandlingFirst) {
    auto call = Make();
    Start(call);
    // Entries left by sending are dropped, so the trace holds just what ProcessResult adds.
    trace.clear();
    call->result = 1;
    call->ProcessResult();
    EXPECT_EQ(trace, (std::vector<std::string>{"base ok echo", "ok echo"}));
    EXPECT_TRUE(analytics->errors.empty());
}

TEST_F(CallBaseTest, TheContainerGivesACallAndTheEngineTheirCollaborators) {
    kernel::DiContainer container;
    // The empty deleter makes a shared pointer that does not own the engine, so releasing the
    // container leaves the fixture's engine alive.
    auto engineContract = std::shared_ptr<IWebCallEngine>(callEngine, [](IWebCallEngine*) {});
    container.BindInstance<IWebCallEngine>(engineContract);
    container.BindInstance<kernel::IAnalyticsProvider>(analytics);
    container.BindInstance<kernel::IMessageBusGlobalSubscriber>(rig.bus);
    container.BindInstance(rig.clock);
    container.BindInstance(kernelSettings);
    container.BindInstance(settings);
    container.BindInstance<ISecuritySigner>(rig.signer);
    container.BindInstance<kernel::IJsonSystem>(rig.json);
    container.BindInstance<platform::IHttpTransport>(transport);

    auto call = std::make_shared<TestEchoCall>();
    container.Inject(*call);
    EXPECT_EQ(call->callEngine, engineContract);
    EXPECT_EQ(call->_serverTimeController, rig.clock);
    EXPECT_EQ(call->_kernelSettings, kernelSettings);
    EXPECT_EQ(call->_analyticsProvider, analytics);

    WebCallJsonEngine fresh;
    container.Inject(fresh);
    EXPECT_EQ(fresh.settings, settings);
    EXPECT_EQ(fresh.transport, transport);
    EXPECT_TRUE(fresh._scheduler);  // the default queue when none is bound
    EXPECT_TRUE(fresh.redactor);
}
