#pragma once
// A test talking to a running orchard-server through the platform HTTP layer:
// real signed requests over libcurl, completed by stepping the engine.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "LocalServer.h"
#include "TestSupport.h"
#include "platform/net/CurlHttpTransport.h"
#include "server/CoreServerSettings.h"
#include "server/security/CallSecuritySigner.h"

namespace testsupport {

class LocalServerFixture : public EngineFixture {
protected:
    explicit LocalServerFixture(LocalServer::Options options = {});

    // Sends and steps the engine until the reply or the transport failure (bounded).
    platform::HttpResponse Send(platform::HttpRequest request);
    // A call as the call engine sends it: POST to serverURL + the command with
    // one leading slash removed, "data" and "data2" = Sign(data).
    platform::HttpResponse Call(const std::string& command, const std::string& data, double timeoutSeconds = 30);
    // A fresh account, as the client registers: the reply's members (empty when
    // it is not JSON); on success its session becomes the settings' session.
    nlohmann::ordered_json RegisterAccount();
    // Switches one fault on (form fields of /control/fault).
    void SetFault(const platform::FormFields& fault);
    // Fixes the server's time at `unixSeconds` (POST /control/clock); none goes back to the system clock.
    void FixServerClock(std::optional<int64_t> unixSeconds);
    // Requests the server has seen, per path.
    nlohmann::ordered_json Requests();

    LocalServer server;
    platform::CurlHttpTransport transport;
    platform::HttpPolling polling{engine, transport};
    std::shared_ptr<server::CoreServerSettings> settings = std::make_shared<server::CoreServerSettings>();
    server::CallSecuritySigner signer{settings};
};

}  // namespace testsupport
