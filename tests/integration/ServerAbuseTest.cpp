// orchard-server under abuse, as a process on loopback: requests nested too
// deep, bodies over the limit, clients that stop half-way, storage names with
// a NUL byte, a game data file it cannot serve, and a kill in the middle of
// parallel clients saving. Raw sockets stand for the hostile clients; every
// wait is bounded by a socket time-out or a deadline, none sleeps.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "LocalServerFixture.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"

using nlohmann::ordered_json;
using testsupport::LocalServer;

namespace {

// A blocking loopback socket whose reads and writes give up after `milliseconds`.
int Connect(int port, int milliseconds = 5000) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    timeval tv{milliseconds / 1000, (milliseconds % 1000) * 1000};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool SendAll(int fd, const std::string& bytes) {
    for (size_t sent = 0; sent < bytes.size();) {
        ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

struct RawReply {
    int status = 0;  // 0: no reply
    std::string body;
};

// Reads one reply to the end of the connection (the requests ask for "Connection: close").
RawReply ReadReply(int fd) {
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = recv(fd, buffer, sizeof buffer, 0)) > 0) text.append(buffer, static_cast<size_t>(n));
    RawReply reply;
    if (text.rfind("HTTP/1.1 ", 0) == 0) reply.status = std::atoi(text.c_str() + 9);
    if (size_t end = text.find("\r\n\r\n"); end != std::string::npos) reply.body = text.substr(end + 4);
    return reply;
}

std::string Head(const std::string& path, size_t length, const std::string& type) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Type: " + type +
           "\r\nContent-Length: " + std::to_string(length) + "\r\n\r\n";
}

RawReply Post(int port, const std::string& path, const std::string& body,
              const std::string& type = "application/x-www-form-urlencoded", int milliseconds = 5000) {
    int fd = Connect(port, milliseconds);
    if (fd < 0) return {};
    RawReply reply;
    if (SendAll(fd, Head(path, body.size(), type) + body)) reply = ReadReply(fd);
    close(fd);
    return reply;
}

// A signed call's form body, as the game sends it.
std::string SignedForm(const std::string& data) {
    return platform::EncodeForm({{"data", data}, {"data2", platform::Crypto::Md5Hex(data + LocalServer::kSecret)}});
}

// The reply's members; an empty object when it is not a JSON object (no reply at all, say).
ordered_json Json(const RawReply& reply) {
    auto members = ordered_json::parse(reply.body, nullptr, false);
    return members.is_object() ? members : ordered_json::object();
}

class ServerAbuseTest : public testsupport::LocalServerFixture {
protected:
    void SetUp() override { ASSERT_TRUE(server.running()) << server.output(); }
    bool Alive() { return Json(Post(server.port(), "/index.php/echo", SignedForm(R"({"voice":"ping"})")))["message"] == "ping"; }
};

}  // namespace

TEST_F(ServerAbuseTest, ARequestNestedTooDeepIsRefusedAndTheServerGoesOn) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const char* type : {"text/plain", "application/x-www-form-urlencoded"}) {
        SCOPED_TRACE(type);
        RawReply reply = Post(server.port(), "/index.php/echo", SignedForm(deep), type);
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.body, R"({"result":2,"errorCode":11})");
        EXPECT_TRUE(Alive());
    }
    // 512 levels are still read; 513 are not.
    auto nested = [](int levels) {
        return R"({"voice":"ping","x":)" + std::string(static_cast<size_t>(levels - 1), '[') +
               std::string(static_cast<size_t>(levels - 1), ']') + "}";
    };
    EXPECT_EQ(Json(Post(server.port(), "/index.php/echo", SignedForm(nested(512))))["result"], 1);
    EXPECT_EQ(Json(Post(server.port(), "/index.php/echo", SignedForm(nested(513))))["errorCode"], 11);
}

TEST_F(ServerAbuseTest, ABodyOverTheLimitIsRefusedFromItsLengthWithoutBeingRead) {
    int fd = Connect(server.port());
    ASSERT_GE(fd, 0);
    // Announces 256 MB: the refusal comes before any of it is sent.
    ASSERT_TRUE(SendAll(fd, Head("/index.php/User/SaveData", 256u << 20, "text/plain")));
    RawReply refused = ReadReply(fd);
    close(fd);
    EXPECT_EQ(refused.status, 413);
    EXPECT_EQ(refused.body, R"({"result":2,"errorCode":11})");

    // A body that grows past the limit without announcing its length (chunked)
    // is cut off once the limit is reached: the refusal, or the connection
    // closed under the rest of the body, but never an answer to it.
    fd = Connect(server.port());
    ASSERT_GE(fd, 0);
    std::string head = "POST /index.php/echo HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
                       "Transfer-Encoding: chunked\r\n\r\n";
    std::string chunk(1 << 20, 'a');
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
    bool sent = SendAll(fd, head);
    for (int i = 0; i < 5 && sent; ++i) sent = SendAll(fd, size + chunk + "\r\n");
    RawReply grown = ReadReply(fd);
    close(fd);
    EXPECT_TRUE(grown.status == 413 || grown.status == 0) << grown.status;
    EXPECT_TRUE(Alive());

    // Saves far above the form size some HTTP libraries cap are taken whole.
    ordered_json account = RegisterAccount();
    ASSERT_EQ(account.value("result", 0), 1) << account.dump();
    const std::string body = "{\"money\":" + std::string(40000, '1') + "}";
    ordered_json save = {{"session", account["session"]}, {"data_time", "7"}, {"data_name", "Save"}, {"body", body}};
    auto stored = ordered_json::parse(Call("User/SaveData", save.dump()).body, nullptr, false);
    EXPECT_EQ(stored.value("result", 0), 1) << stored.dump();
}

TEST_F(ServerAbuseTest, ClientsThatStopHalfWayTimeOutWithoutHoldingUpOthers) {
    std::vector<int> slow;
    for (int i = 0; i < 60; ++i) {
        int fd = Connect(server.port());
        ASSERT_GE(fd, 0);
        // Half stop inside their headers, half inside their body.
        const std::string part = i % 2 ? "POST /index.php/echo HTTP/1.1\r\nHost: 127"
                                       : Head("/index.php/echo", 1000, "application/x-www-form-urlencoded") + "data=%7B";
        ASSERT_TRUE(SendAll(fd, part));
        slow.push_back(fd);
    }
    // Answered within a time-out shorter than the slow clients'.
    RawReply echo = Post(server.port(), "/index.php/echo", SignedForm(R"({"voice":"ping"})"),
                         "application/x-www-form-urlencoded", 2000);
    EXPECT_EQ(Json(echo)["message"], "ping");

    // Every one of them is dropped by the server within a few seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    size_t dropped = 0;
    for (int fd : slow) {
        while (true) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) != 1) break;
            char buffer[512];
            if (recv(fd, buffer, sizeof buffer, 0) <= 0) {  // closed; a refusal may come first
                ++dropped;
                break;
            }
        }
        close(fd);
    }
    EXPECT_EQ(dropped, slow.size());
}

TEST_F(ServerAbuseTest, StorageNamesAreCheckedAsNames) {
    const std::string bucket = server.baseUrl() + "storage/";
    EXPECT_EQ(Send(platform::HttpRequest::Get(bucket + "GameData.json")).status, 200);
    for (std::string name : {"GameData.json%00.txt", "GameData.json%00", "%00GameData.json", "GameData.json%0A",
                             "gamedata%2FGameData.json", "..%5CGameData.json"})
        EXPECT_EQ(Send(platform::HttpRequest::Get(bucket + name)).status, 404) << name;
    const std::string id = "U1-000000abcdefg";
    EXPECT_EQ(Send(platform::HttpRequest::Get(bucket + "quorvanta/user_data/a/ab/abc/abcd/" + id + "/Save%00x")).status,
              404);
}

TEST(ServerGameDataTest, AMalformedGameDataFileStopsTheStartNamingTheMember) {
    testsupport::TempContent content;
    content.Write("gamedata/GameData.json",
                  R"({"gameData":{"resources":{"gems":{"premium":"yes","initial":5}},"inApps":{}}})");
    const std::string command = std::string("ORCHARD_SIGNING_SECRET=x ") + ORCHARD_SERVER_EXE + " --content " +
                                content.root() + " --port 0 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    const int status = pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
    EXPECT_NE(output.find("gameData.resources.gems.premium: expected true or false, found a text"), std::string::npos)
        << output;
    EXPECT_EQ(output.find("listening"), std::string::npos);
}

// Clients keep saving while the server is killed and started again on the same
// database and port: every save it acknowledged is still there afterwards.
TEST(ServerRestartTest, NoAcknowledgedSaveIsLostWhenTheServerIsKilledAmongParallelClients) {
    testsupport::TempContent folder;
    const std::string database = folder.root() + "/orchard-server.db";
    auto start = [&](int port) {
        LocalServer::Options options;
        options.extraArguments = {"--db", database, "--port", std::to_string(port)};
        return std::make_unique<LocalServer>(options);
    };
    auto server = start(0);
    ASSERT_TRUE(server->running()) << server->output();
    const int port = server->port();

    constexpr int kClients = 6;
    struct Client {
        std::string session;
        std::atomic<int> acknowledged{0};  // the newest save the server answered OK
        std::atomic<int> acknowledgedAfterRestart{0};
    };
    std::vector<Client> clients(kClients);
    for (auto& c : clients) {
        ordered_json reply = Json(Post(port, "/index.php/User/Register", SignedForm(R"({"device":"test"})")));
        ASSERT_EQ(reply.value("result", 0), 1) << reply.dump();
        c.session = reply["session"];
    }
    std::atomic<bool> restarted = false, done = false;
    std::vector<std::thread> threads;
    for (auto& c : clients) {
        threads.emplace_back([&c, &restarted, &done, port] {
            for (int n = 1; !done; ++n) {
                ordered_json data = {{"session", c.session}, {"data_time", std::to_string(n)}, {"data_name", "Save"},
                                     {"body", "{\"n\":" + std::to_string(n) + "}"}};
                const bool after = restarted;
                if (Json(Post(port, "/index.php/User/SaveData", SignedForm(data.dump()), "text/plain", 3000))
                        .value("result", 0) == 1) {
                    c.acknowledged = n;
                    if (after) ++c.acknowledgedAfterRestart;
                }
            }
        });
    }
    auto waitFor = [&](auto test) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!test() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        return test();
    };
    auto all = [&](auto test) {
        return [&clients, test] {
            for (auto& c : clients)
                if (!test(c)) return false;
            return true;
        };
    };
    EXPECT_TRUE(waitFor(all([](Client& c) { return c.acknowledged >= 5; })));
    EXPECT_EQ(server->Stop(SIGKILL), 128 + SIGKILL);
    restarted = true;
    server = start(port);
    ASSERT_TRUE(server->running()) << server->output();
    EXPECT_TRUE(waitFor(all([](Client& c) { return c.acknowledgedAfterRestart >= 5; })));
    done = true;
    for (auto& t : threads) t.join();

    for (auto& c : clients) {
        ordered_json data = {{"session", c.session}, {"data_name", "Save"}};
        ordered_json loaded = Json(Post(port, "/index.php/User/LoadData", SignedForm(data.dump())));
        ASSERT_EQ(loaded.value("result", 0), 1) << loaded.dump();
        ordered_json body = ordered_json::parse(loaded["body"].get<std::string>(), nullptr, false);
        EXPECT_GE(body.value("n", 0), c.acknowledged.load()) << "a save the server acknowledged was lost";
    }
}
