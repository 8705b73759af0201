#pragma once
// A call to the local server's router as the client sends it: the JSON
// parameters signed with the suites' secret "s3cr3t", the reply read back;
// and the fixture of the suites that call as alice on an in-memory database.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "CallRouter.h"
#include "Database.h"
#include "platform/crypto/Crypto.h"
#include "platform/net/HttpTransport.h"

namespace localservertest {

inline nlohmann::ordered_json SignedCall(const localserver::CallRouter& router, const std::string& path,
                                         const nlohmann::ordered_json& data) {
    std::string text = data.dump();
    localserver::Reply reply = router.HandleCall(
        path, platform::EncodeForm({{"data", text}, {"data2", platform::Crypto::Md5Hex(text + "s3cr3t")}}));
    EXPECT_EQ(reply.status, 200);
    return nlohmann::ordered_json::parse(reply.body);
}

// An in-memory database holding alice's account "U-alice" and her session
// "S-alice", the suite's calls registered on the router between the two, and
// the server's clock at `now`. `timeKey` names the client's time in a call.
class AliceCallsTest : public ::testing::Test {
protected:
    explicit AliceCallsTest(const char* timeKey) : timeKey_(timeKey) {}

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(database.Open(":memory:", &error)) << error;
        RegisterCalls();
        ASSERT_TRUE(database.CreateAccount("U-alice", "test", 1));
        ASSERT_TRUE(database.CreateSession("S-alice", "U-alice", 1));
    }
    virtual void RegisterCalls() = 0;

    // The call signed as the client sends it, with the session and the
    // client's time of now; `parameters` may override either.
    nlohmann::ordered_json Call(const std::string& path, nlohmann::ordered_json parameters,
                                const std::string& session = "S-alice") {
        nlohmann::ordered_json data = {{"session", session}, {timeKey_, std::to_string(now)}};
        data.update(parameters);
        return SignedCall(router, path, data);
    }
    // What the reply's account holds of the resource (0 when it is not there).
    static int64_t Held(const nlohmann::ordered_json& reply, const char* resource) {
        return reply["player"]["resources"].value(resource, int64_t{0});
    }

    int64_t now = 1'700'000'000;
    localserver::Database database;
    localserver::CallRouter router{"s3cr3t", &database};

private:
    const char* timeKey_;
};

}  // namespace localservertest
