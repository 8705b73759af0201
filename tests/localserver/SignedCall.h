#pragma once
// A call to the local server's router as the client sends it: the JSON
// parameters signed with the suites' secret "s3cr3t", the reply read back.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "CallRouter.h"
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

}  // namespace localservertest
