/*
 * Runs the curl transport against real sockets on the loopback interface. A peer either answers
 * one request from its own thread, lets a connection wait without a reply, or refuses it.
 * Operations are normally completed by the polling object while frames are stepped, so a test
 * sends, steps until the operation is done and then reads the response. WaitForReply is the other
 * path and completes an operation without a frame.
 */
#include "platform/net/CurlHttpTransport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "TestSupport.h"

using namespace platform;

namespace {

// A loopback socket on a free port: listening (and answering one request with
// a fixed text), listening without ever accepting, or bound but not listening
// (connections are refused).
class LoopbackPeer {
public:
    enum class Mode { Answer, NeverAccept, Refuse };

    explicit LoopbackPeer(Mode mode, std::string answer = {}) : answer_(std::move(answer)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port; getsockname reads back which one, and url()
        // needs it.
        addr.sin_port = 0;
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        socklen_t len = sizeof addr;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        if (mode != Mode::Refuse) {
            EXPECT_EQ(listen(fd_, 4), 0);
        }
        // Started last, once the socket listens and the port is known, because the thread uses the
        // socket at once.
        if (mode == Mode::Answer) thread_ = std::thread([this] { AnswerOnce(); });
    }
    ~LoopbackPeer() {
        // Joined before the close, as the thread may still be polling or accepting on fd_. If no
        // client ever connects, this waits until the thread's 10 second poll runs out.
        if (thread_.joinable()) thread_.join();
        close(fd_);
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // What the client sent; complete once the client has its reply.
    const std::string& received() const { return received_; }

private:
    void AnswerOnce() {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 10000) != 1) return;  // bounded: the test fails rather than hangs
        int client = accept(fd_, nullptr, nullptr);
        char buffer[4096];
        // A request may arrive in several pieces. The loop ends when it is whole, after 10 seconds
        // of silence, or when the client closes or a read fails; the answer is written in each
        // case.
        while (!RequestComplete()) {
            pollfd c{client, POLLIN, 0};
            if (poll(&c, 1, 10000) != 1) break;
            ssize_t n = read(client, buffer, sizeof buffer);
            if (n <= 0) break;
            received_.append(buffer, static_cast<size_t>(n));
        }
        (void)!write(client, answer_.data(), answer_.size());
        close(client);
    }
    // The head ends at the blank line, and Content-Length says how much body follows; without that
    // header the body counts as empty. With the blank line at offset 100 and a length of 13, 117
    // bytes are needed. The 16 skipped below is the length of the header name with its colon and
    // space.
    bool RequestComplete() const {
        size_t end = received_.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        size_t length = 0;
        if (size_t at = received_.find("Content-Length: "); at != std::string::npos)
            length = std::stoul(received_.substr(at + 16));
        return received_.size() >= end + 4 + length;
    }

    int fd_ = -1;
    int port_ = 0;
    std::string answer_;
    std::string received_;
    std::thread thread_;
};

class CurlHttpTransportTest : public testsupport::EngineFixture {
protected:
    // Steps frames because the operation completes in one, and waits on the transport in between
    // so that the sockets get real time. The limit is in real seconds, not game time.
    bool Finish(const std::shared_ptr<HttpOperation>& op, double wallSeconds = 10) {
        return testsupport::StepUntil(
            engine, [&] { return op->isDone(); }, [&] { transport.WaitForActivity(20); }, wallSeconds);
    }
    CurlHttpTransport transport;
    // Declared after the transport it refers to, so it is built later and destroyed first.
    HttpPolling polling{engine, transport};
};

}  // namespace

TEST_F(CurlHttpTransportTest, PostsTheEncodedFormAndReadsAnErrorStatusAsAReply) {
    LoopbackPeer peer(LoopbackPeer::Mode::Answer,
                      "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 13\r\nConnection: close\r\n\r\n"
                      "{\"result\":0} ");
    FormFields form{{"data", "{\"voice\":\"ping pong\"}"}, {"data2", "abc"}};
    auto op = transport.Send(HttpRequest::Post(peer.url("/index.php/echo"), form));
    EXPECT_FALSE(op->isDone());  // nothing is done before a frame polls it
    ASSERT_TRUE(Finish(op));
    EXPECT_FALSE(op->response().transportError) << op->response().error;
    EXPECT_EQ(op->response().status, 500);
    // The trailing space belongs to the body: 12 characters of JSON and the space make the
    // declared length of 13.
    EXPECT_EQ(op->response().body, "{\"result\":0} ");
    const std::string& sent = peer.received();
    EXPECT_EQ(sent.rfind("POST /index.php/echo HTTP/1.1\r\n", 0), 0u) << sent;
    EXPECT_NE(sent.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // curl can announce a larger POST with this header and hold the body back for an interim
    // reply, which the peer never sends.
    EXPECT_EQ(sent.find("Expect:"), std::string::npos);
    EXPECT_EQ(sent.substr(sent.find("\r\n\r\n") + 4), EncodeForm(form));
}

TEST_F(CurlHttpTransportTest, GetsAText) {
    LoopbackPeer peer(LoopbackPeer::Mode::Answer, "HTTP/1.1 404 Not Found\r\nContent-Length: 7\r\n\r\nmissing");
    auto op = transport.Send(HttpRequest::Get(peer.url("/storage/gamedata_v1.json")));
    ASSERT_TRUE(Finish(op));
    EXPECT_EQ(peer.received().rfind("GET /storage/gamedata_v1.json HTTP/1.1\r\n", 0), 0u);
    EXPECT_EQ(op->response().status, 404);
    EXPECT_EQ(op->response().body, "missing");
}

TEST_F(CurlHttpTransportTest, ARefusedConnectionIsATransportFailure) {
    LoopbackPeer peer(LoopbackPeer::Mode::Refuse);
    auto op = transport.Send(HttpRequest::Post(peer.url("/index.php/echo"), {{"data", "{}"}}));
    ASSERT_TRUE(Finish(op));
    EXPECT_TRUE(op->response().transportError);
    EXPECT_FALSE(op->response().error.empty());
    // No status line ever arrived, so there is no HTTP status to report.
    EXPECT_EQ(op->response().status, 0);
}

TEST_F(CurlHttpTransportTest, NoReplyWithinTheTimeOutIsATransportFailure) {
    LoopbackPeer peer(LoopbackPeer::Mode::NeverAccept);
    auto started = std::chrono::steady_clock::now();
    // The system completes the connection for a listening socket even though nobody accepts it, so
    // it is the reply that runs into the 0.2 s limit.
    auto op = transport.Send(HttpRequest::Get(peer.url("/slow"), 0.2));
    ASSERT_TRUE(Finish(op));
    EXPECT_TRUE(op->response().transportError);
    // Leaves out the first letter so that either case matches.
    EXPECT_NE(op->response().error.find("imeout"), std::string::npos) << op->response().error;
    // A little under the 200 ms limit, to allow for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(150));
}

TEST_F(CurlHttpTransportTest, WaitingForAReplyReturnsOnceOneCompletesOrTheWaitEnds) {
    EXPECT_FALSE(transport.WaitForReply(1000)) << "nothing in flight";
    LoopbackPeer peer(LoopbackPeer::Mode::Answer, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    auto op = transport.Send(HttpRequest::Get(peer.url("/text")));
    EXPECT_TRUE(transport.WaitForReply(10000));
    EXPECT_TRUE(op->isDone()) << "completed without a frame";
    EXPECT_EQ(op->response().body, "ok");

    LoopbackPeer silent(LoopbackPeer::Mode::NeverAccept);
    auto waiting = transport.Send(HttpRequest::Get(silent.url("/slow"), 5));
    // This wait ends long before the request's own 5 second limit, so the operation is still open
    // and not failed.
    EXPECT_FALSE(transport.WaitForReply(100));
    EXPECT_FALSE(waiting->isDone());
    transport.Cancel(waiting);
}

TEST_F(CurlHttpTransportTest, ACancelledRequestNeverCompletes) {
    LoopbackPeer peer(LoopbackPeer::Mode::NeverAccept);
    auto op = transport.Send(HttpRequest::Get(peer.url("/slow"), 5));
    // Lets the request get under way first, so that the cancel meets a transfer in flight.
    Step(2);
    transport.Cancel(op);
    EXPECT_EQ(transport.inFlight(), 0u);
    Step(2);
    // Cancelling does not complete the operation, so code that waits for isDone() after a cancel
    // would wait forever.
    EXPECT_FALSE(op->isDone());
}
