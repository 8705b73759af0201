/*
 * Carries a test's HTTP requests to completion by stepping the engine until each reply is in. All
 * of them pass through Send: Call signs and posts a game command, while the fault, clock and
 * request-count helpers use the server's unsigned control paths. RegisterAccount leaves the new
 * session in settings, so it comes before calls that need one.
 */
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
    // A request that ran out of time is cancelled so that it is not left running beside later
    // ones. The caller then gets a failed response with an empty body.
    if (!done) transport.Cancel(op);
    return done ? op->response() : platform::HttpResponse{true, "no reply in time", 0, ""};
}

platform::HttpResponse LocalServerFixture::Call(const std::string& command, const std::string& data,
                                                double timeoutSeconds) {
    // Only the first slash goes: "//Item/Craft" is sent as "/Item/Craft".
    std::string path = !command.empty() && command[0] == '/' ? command.substr(1) : command;
    return Send(platform::HttpRequest::Post(settings->serverURL() + path, {{"data", data}, {"data2", signer.Sign(data)}},
                                            timeoutSeconds));
}

nlohmann::ordered_json LocalServerFixture::RegisterAccount() {
    auto reply = Call("User/Register", R"({"device":"test device","lang":"EN","country":"ES","chats":"[]",)"
                                       R"("IDFA":"","version":1.2,"protocol_version":2,"os":"ANDROID","time_zone_diff":0})");
    auto body = nlohmann::ordered_json::parse(reply.body, nullptr, false);
    // Anything but an object, such as the empty body of a failed request, becomes {}, because
    // value() throws on other JSON types.
    if (!body.is_object()) return nlohmann::ordered_json::object();
    if (body.value("result", 0) == 1 && body.contains("session")) settings->SetSession(body["session"].get<std::string>());
    return body;
}

void LocalServerFixture::SetFault(const platform::FormFields& fault) {
    auto reply = Send(platform::HttpRequest::Post(server.baseUrl() + "control/fault", fault));
    EXPECT_EQ(reply.body, "ok") << platform::EncodeForm(fault);
}

void LocalServerFixture::FixServerClock(std::optional<int64_t> unixSeconds) {
    platform::FormFields form;
    if (unixSeconds) form.push_back({"now", std::to_string(*unixSeconds)});
    auto reply = Send(platform::HttpRequest::Post(server.baseUrl() + "control/clock", form));
    EXPECT_EQ(reply.body, "ok");
}

nlohmann::ordered_json LocalServerFixture::Requests() {
    auto reply = Send(platform::HttpRequest::Get(server.baseUrl() + "control/requests"));
    return nlohmann::ordered_json::parse(reply.body, nullptr, false);
}

}  // namespace testsupport
