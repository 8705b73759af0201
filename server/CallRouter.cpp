#include "CallRouter.h"

#include <nlohmann/json.hpp>

#include "FaultSwitches.h"
#include "platform/core/Log.h"
#include "platform/net/HttpTransport.h"
#include "server/protocol/ErrorCodes.h"
#include "server/protocol/RequestSigning.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

ordered_json OkReply() { return {{"result", 1}, {"errorCode", ErrorCodes::None}}; }

ordered_json FailReply(int errorCode) { return {{"result", 2}, {"errorCode", errorCode}}; }

const std::string* ParameterText(const ordered_json& parameters, const char* name) {
    auto it = parameters.find(name);
    return it != parameters.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

namespace {

// "echo": answers the "voice" it was given.
ordered_json Echo(const ordered_json& parameters) {
    auto voice = parameters.find("voice");
    if (voice == parameters.end() || !voice->is_string()) return FailReply(ErrorCodes::BadParameters);
    ordered_json reply = OkReply();
    reply["message"] = *voice;
    return reply;
}

}  // namespace

CallRouter::CallRouter(std::string secret) : secret_(std::move(secret)) {
    Register("echo", Echo);
}

void CallRouter::Register(const std::string& path, Handler handler) { handlers_[NormalizePath(path)] = std::move(handler); }

std::string CallRouter::Failure(int result, int errorCode) {
    return ordered_json{{"result", result}, {"errorCode", errorCode}}.dump();
}

Reply CallRouter::HandleCall(const std::string& path, const std::string& formBody) const {
    platform::FormFields form = platform::DecodeForm(formBody);
    const std::string* data = platform::FindField(form, "data");
    const std::string* signature = platform::FindField(form, "data2");
    if (!data || !signature) return {200, FailReply(ErrorCodes::BadParameters).dump()};
    if (!server::CheckRequestSignature(*data, *signature, secret_)) return {200, FailReply(ErrorCodes::BadSign).dump()};

    auto parameters = ordered_json::parse(*data, nullptr, false);
    if (parameters.is_discarded() || !parameters.is_object()) return {200, FailReply(ErrorCodes::BadParameters).dump()};
    auto handler = handlers_.find(NormalizePath(path));
    if (handler == handlers_.end()) return {404, Failure(0, ErrorCodes::NotImplemented)};
    try {
        return {200, handler->second(parameters).dump()};
    } catch (const std::exception& e) {
        platform::Log::Error("orchard-server: call " + path + " failed: " + e.what());
        return {500, Failure(0, ErrorCodes::UnexpectedException)};
    }
}

}  // namespace localserver
