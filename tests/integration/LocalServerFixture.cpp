#include "LocalServerFixture.h"

#include <nlohmann/json.hpp>

namespace testsupport {

LocalServerFixture::LocalServerFixture(LocalServer::Options options) : server(std::move(options)) {
    settings->SetServerAddress(server.baseUrl());
    settings->SetPlainSecret(LocalServer::kSecret);
}

platform::HttpResponse LocalServerFixture::Send(platform::HttpRequest request) {
    auto op = transport.Send(std::move(request));
    bool done = StepUntil(
        engine, [&] { return op->isDone(); }, [&] { transport.WaitForActivity(20); }, 30);
    EXPECT_TRUE(done) << "no reply from " << op->request().url;
    if (!done) transport.Cancel(op);
    return done ? op->response() : platform::HttpResponse{true, "no reply in time", 0, ""};
}

platform::HttpResponse LocalServerFixture::Call(const std::string& command, const std::string& data,
                                                double timeoutSeconds) {
    std::string path = !command.empty() && command[0] == '/' ? command.substr(1) : command;
    return Send(platform::HttpRequest::Post(settings->serverURL() + path, {{"data", data}, {"data2", signer.Sign(data)}},
                                            timeoutSeconds));
}

void LocalServerFixture::SetFault(const platform::FormFields& fault) {
    auto reply = Send(platform::HttpRequest::Post(server.baseUrl() + "control/fault", fault));
    EXPECT_EQ(reply.body, "ok") << platform::EncodeForm(fault);
}

nlohmann::ordered_json LocalServerFixture::Requests() {
    auto reply = Send(platform::HttpRequest::Get(server.baseUrl() + "control/requests"));
    return nlohmann::ordered_json::parse(reply.body, nullptr, false);
}

}  // namespace testsupport
