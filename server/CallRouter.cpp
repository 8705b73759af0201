/*
 * Turns a signed form post into a handler call and its JSON reply. HandleCall decodes the form,
 * checks the signature, parses the parameters and looks the path up in handlers_; Run then calls
 * the handler inside a transaction and turns exceptions into replies. Handlers read their input
 * through the typed readers, which throw a ParameterError on a wrong type, and Run answers that as
 * BadParameters. The handler map has no lock, so Register and Extend belong before calls are
 * served from other threads.
 */
#include "CallRouter.h"

#include <charconv>

#include <cmath>
#include <nlohmann/json.hpp>

#include "Database.h"
#include "FaultSwitches.h"
#include "platform/core/Log.h"
#include "platform/net/HttpTransport.h"
#include "platform/text/JsonText.h"
#include "server/protocol/ErrorCodes.h"
#include "server/protocol/RequestSigning.h"

namespace localserver {

using nlohmann::ordered_json;
using server::ErrorCodes;

ordered_json OkReply() { return {{"result", 1}, {"errorCode", ErrorCodes::None}}; }

ordered_json FailReply(int errorCode) { return {{"result", 2}, {"errorCode", errorCode}}; }

namespace {

// The parameter, or null when it is absent or null.
const ordered_json* Find(const ordered_json& parameters, const char* name) {
    auto it = parameters.find(name);
    return it == parameters.end() || it->is_null() ? nullptr : &*it;
}

// Always throws, so the readers can go on after it as if the type were right.
[[noreturn]] void WrongType(const char* name, const char* wanted) {
    throw ParameterError(std::string("the parameter \"") + name + "\" must be " + wanted);
}

// "echo": answers the "voice" it was given.
ordered_json Echo(const ordered_json& parameters) {
    const std::string* voice = ParameterText(parameters, "voice");
    if (!voice) return FailReply(ErrorCodes::BadParameters);
    ordered_json reply = OkReply();
    reply["message"] = *voice;
    return reply;
}

std::string Dumped(const ordered_json& reply) {
    // A reply that cannot be written as text is replaced by a plain failure with result 0.
    return platform::JsonText::Dump(reply).value_or(CallRouter::Failure(0, ErrorCodes::UnexpectedException));
}

}  // namespace

std::optional<int64_t> DecimalTextParameter(const ordered_json& parameters, const char* name) {
    const std::string* text = ParameterText(parameters, name);
    if (!text || text->empty()) return std::nullopt;
    int64_t value = 0;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The whole text must be used up: "12" and "-3" pass, "12x", "+5" and " 5" do not. A number
    // too large for 64 bits sets error and also gives none.
    if (error != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return value;
}

const std::string* ParameterText(const ordered_json& parameters, const char* name) {
    const ordered_json* value = Find(parameters, name);
    if (!value) return nullptr;
    if (!value->is_string()) WrongType(name, "a text");
    // Points into parameters, so it is good only as long as they are; TextParameter makes a copy
    // instead.
    return value->get_ptr<const std::string*>();
}

std::optional<std::string> TextParameter(const ordered_json& parameters, const char* name) {
    const std::string* text = ParameterText(parameters, name);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::optional<int64_t> IntegerParameter(const ordered_json& parameters, const char* name, int64_t minimum,
                                        int64_t maximum) {
    const ordered_json* value = Find(parameters, name);
    if (!value) return std::nullopt;
    // The library counts unsigned values as integers too. One above INT64_MAX would turn negative
    // in the conversion below, so it is refused first.
    if (!value->is_number_integer() || (value->is_number_unsigned() && value->get<uint64_t>() > INT64_MAX))
        WrongType(name, "an integer");
    const int64_t number = value->get<int64_t>();
    if (number < minimum || number > maximum)
        throw ParameterError(std::string("the parameter \"") + name + "\" must be from " + std::to_string(minimum) +
                             " to " + std::to_string(maximum));
    return number;
}

std::optional<double> NumberParameter(const ordered_json& parameters, const char* name) {
    const ordered_json* value = Find(parameters, name);
    if (!value) return std::nullopt;
    // Integers are accepted as well and converted to double.
    if (!value->is_number() || !std::isfinite(value->get<double>())) WrongType(name, "a number");
    return value->get<double>();
}

bool FlagParameter(const ordered_json& parameters, const char* name, bool fallback) {
    const ordered_json* value = Find(parameters, name);
    if (!value) return fallback;
    // Only JSON true and false count: 1, 0 or "true" raise a ParameterError.
    if (!value->is_boolean()) WrongType(name, "true or false");
    return value->get<bool>();
}

// The database is not owned and may be null; when given, it must outlive the router.
CallRouter::CallRouter(std::string secret, Database* database) : secret_(std::move(secret)), database_(database) {
    Register("echo", Echo);
}

// The path is normalized here and at each lookup, so different spellings meet in one key.
// Registering a path again replaces its handler together with any extension around it.
void CallRouter::Register(const std::string& path, Handler handler) { handlers_[NormalizePath(path)] = std::move(handler); }

void CallRouter::Extend(const std::string& path, std::function<void(ordered_json& reply)> extension) {
    auto it = handlers_.find(NormalizePath(path));
    // The path has to be registered before it is extended, otherwise the extension is dropped
    // silently.
    if (it == handlers_.end() || !extension) return;
    // The old handler moves into the new one that replaces it. Further extensions nest around it,
    // so the one added last runs last and sees the changes of the earlier ones.
    it->second = [inner = std::move(it->second), extension = std::move(extension)](const ordered_json& parameters) {
        ordered_json reply = inner(parameters);
        if (reply.is_object() && reply.value("result", 0) == 1) extension(reply);
        return reply;
    };
}

std::string CallRouter::Failure(int result, int errorCode) {
    return ordered_json{{"result", result}, {"errorCode", errorCode}}.dump();
}

Reply CallRouter::HandleCall(const std::string& path, const std::string& formBody) const {
    platform::FormFields form = platform::DecodeForm(formBody);
    const std::string* data = platform::FindField(form, "data");
    const std::string* signature = platform::FindField(form, "data2");
    if (!data || !signature) return {200, FailReply(ErrorCodes::BadParameters).dump()};
    // The signature covers the text as received, so it is checked before parsing; writing the JSON
    // out again could change its spacing and break the match.
    if (!server::CheckRequestSignature(*data, *signature, secret_)) return {200, FailReply(ErrorCodes::BadSign).dump()};

    ordered_json parameters;
    std::string problem;
    // Valid JSON that is not an object is refused too, but logs nothing because problem stays
    // empty.
    if (!platform::JsonText::Parse(*data, parameters, &problem) || !parameters.is_object()) {
        if (!problem.empty()) platform::Log::Warning("orchard-server: call " + path + " refused: " + problem);
        return {200, FailReply(ErrorCodes::BadParameters).dump()};
    }
    auto handler = handlers_.find(NormalizePath(path));
    // Reached only with a valid signature and readable parameters, so a badly signed call to an
    // unknown path gets BadSign, not 404.
    if (handler == handlers_.end()) return {404, Failure(0, ErrorCodes::NotImplemented)};
    return Run(handler->second, path, parameters);
}

Reply CallRouter::Run(const Handler& handler, const std::string& path, const ordered_json& parameters) const {
    // Stays empty without a database. Otherwise it ends with this function, and every way out
    // except a successful Commit leaves the changes unkept.
    std::optional<Database::Transaction> transaction;
    if (database_) transaction.emplace(*database_);
    try {
        ordered_json reply = handler(parameters);
        // The commit is tried only for result 1, and before the reply is sent, so a failed commit
        // is answered with 500 and not as a success.
        const auto result = reply.find("result");
        if (transaction && result != reply.end() && *result == 1 && !transaction->Commit())
            return {500, Failure(0, ErrorCodes::UnexpectedException)};
        return {200, Dumped(reply)};
    } catch (const ParameterError& e) {
        // This handler has to stand before the one for std::exception, its base class, which would
        // otherwise answer wrong parameters with 500.
        platform::Log::Warning("orchard-server: call " + path + " refused: " + e.what());
        ordered_json reply = FailReply(ErrorCodes::BadParameters);
        reply["message"] = e.what();
        return {200, reply.dump()};
    } catch (const std::exception& e) {
        // The text of an unexpected error goes to the log only; the caller gets just the code.
        platform::Log::Error("orchard-server: call " + path + " failed: " + e.what());
        return {500, Failure(0, ErrorCodes::UnexpectedException)};
    }
}

}  // namespace localserver
