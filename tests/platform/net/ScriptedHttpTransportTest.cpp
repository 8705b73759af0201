/*
 * Drives the transport that answers from a queue of prepared outcomes instead of a network. Sent
 * requests and queued outcomes are paired oldest first when a frame polls the transport, so a test
 * may queue before or after sending but must step before it reads a response.
 */
#include "platform/net/ScriptedHttpTransport.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

using namespace platform;

class ScriptedHttpTransportTest : public testsupport::EngineFixture {
protected:
    ScriptedHttpTransport transport;
    // Refers to the transport, so it must come after it.
    HttpPolling polling{engine, transport};
};

TEST_F(ScriptedHttpTransportTest, AnswersInSendOrderAtTheNextFrame) {
    auto first = transport.Send(HttpRequest::Post("http://h/a", {{"data", "1"}}));
    auto second = transport.Send(HttpRequest::Get("http://h/b"));
    transport.QueueReply(500, "{\"result\":0}");
    transport.QueueTransportFailure("Connection reset");
    // Queuing an outcome completes nothing by itself.
    EXPECT_FALSE(first->isDone());
    Step();
    ASSERT_TRUE(first->isDone());
    ASSERT_TRUE(second->isDone());
    EXPECT_EQ(first->response().status, 500);
    EXPECT_EQ(first->response().body, "{\"result\":0}");
    EXPECT_TRUE(second->response().transportError);
    EXPECT_EQ(second->response().error, "Connection reset");
    ASSERT_EQ(transport.sent().size(), 2u);
    EXPECT_EQ(transport.sent()[1].url, "http://h/b");
}

TEST_F(ScriptedHttpTransportTest, WithoutAnOutcomeARequestStaysInFlightAndCanBeCancelled) {
    auto waiting = transport.Send(HttpRequest::Get("http://h/slow"));
    auto cancelled = transport.Send(HttpRequest::Get("http://h/gone"));
    Step(3);
    EXPECT_FALSE(waiting->isDone());
    EXPECT_EQ(transport.inFlight(), 2u);
    transport.Cancel(cancelled);
    // The first reply goes to the request still waiting. The cancelled one takes none, so the
    // second reply stays queued for a later request.
    transport.QueueReply(200, "late");
    transport.QueueReply(200, "for the next one");
    Step();
    EXPECT_EQ(waiting->response().body, "late");
    EXPECT_FALSE(cancelled->isDone());
    EXPECT_EQ(transport.cancelledCount(), 1);
    EXPECT_EQ(transport.queuedOutcomes(), 1u);
}
