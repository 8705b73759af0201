// The server's connections: replies leave without waiting for the client's
// acknowledgement, and a stop cuts the connections kept alive at once.
#include "GameServer.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "ConnectionSockets.h"
#include "LocalServer.h"
#include "TestSupport.h"

namespace {

class GameServerConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        localserver::ServerOptions options;
        options.contentRoot = testsupport::ContentRoot();
        options.secret = testsupport::LocalServer::kSecret;
        // Far longer than any test runs: a stop that waited for it would never end in time.
        options.keepAliveSeconds = 3600;
        server = std::make_unique<localserver::GameServer>(options);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        serving = std::thread([this] { server->Run(); });
        while (!server->serving()) std::this_thread::yield();
    }
    void TearDown() override {
        if (server) server->Stop();
        if (serving.joinable()) serving.join();
        for (int fd : clients) close(fd);
    }

    // A client connection with a bounded wait on every read.
    int Connect() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        timeval wait{5, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(static_cast<uint16_t>(server->port()));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to), 0);
        clients.push_back(fd);
        return fd;
    }
    // One GET on a kept-alive connection; the whole reply (headers and body).
    static std::string Get(int fd, const std::string& path) {
        std::string request = "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
        EXPECT_EQ(send(fd, request.data(), request.size(), 0), static_cast<ssize_t>(request.size()));
        std::string reply;
        char buffer[4096];
        while (true) {
            const size_t headersEnd = reply.find("\r\n\r\n");
            if (headersEnd != std::string::npos) {
                const size_t at = reply.find("Content-Length: ");
                const size_t length = at == std::string::npos ? 0 : std::stoul(reply.substr(at + 16));
                if (reply.size() >= headersEnd + 4 + length) return reply;
            }
            const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return reply;
            reply.append(buffer, static_cast<size_t>(n));
        }
    }

    std::unique_ptr<localserver::GameServer> server;
    std::thread serving;
    std::vector<int> clients;
};

TEST_F(GameServerConnectionTest, AcceptedSocketsSendAtOnceAndAreFoundByTheirPort) {
    int first = Connect(), second = Connect();
    for (int fd : {first, second})
        for (int call = 0; call < 2; ++call)  // the second call rides the kept connection
            EXPECT_NE(Get(fd, "/geoip").find("geoplugin_countryCode"), std::string::npos);
    const std::vector<int> accepted = localserver::AcceptedSockets(server->port());
    ASSERT_EQ(accepted.size(), 2u);  // neither the listening socket nor the clients' own ends
    for (int fd : accepted) {
        int noDelay = 0;
        socklen_t size = sizeof noDelay;
        ASSERT_EQ(getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &noDelay, &size), 0);
        EXPECT_EQ(noDelay, 1);
    }
    EXPECT_TRUE(localserver::AcceptedSockets(0).empty());
}

TEST_F(GameServerConnectionTest, AStopCutsTheConnectionsKeptAliveInsteadOfWaitingForThem) {
    int idle = Connect();
    EXPECT_NE(Get(idle, "/geoip").find("200 OK"), std::string::npos);
    int silent = Connect();  // connected, nothing sent yet
    while (localserver::AcceptedSockets(server->port()).size() < 2) std::this_thread::yield();
    server->Stop();
    serving.join();
    // Both ends are closed at once (the keep-alive is an hour): most are cut,
    // though a connection thread may close its own socket first.
    EXPECT_LE(server->cutOnStop(), 2);
    char byte;
    EXPECT_EQ(recv(idle, &byte, 1, 0), 0);  // the server's end is closed
    EXPECT_EQ(recv(silent, &byte, 1, 0), 0);
    EXPECT_TRUE(localserver::AcceptedSockets(server->port()).empty());
}

}  // namespace
