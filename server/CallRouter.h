#pragma once
// The protocol side of the local server, without sockets: a call is a POST to
// index.php/<path> whose form carries "data" (the JSON parameters) and "data2"
// (the MD5 of data followed by the signing secret). The signature is checked
// in constant time over the data exactly as received; the data is read only
// when it nests no deeper than the JSON depth limit; then the call's handler
// answers a JSON reply that always has "result" and "errorCode". With a
// database, each call runs in one transaction: a call that answers OK keeps
// its changes, any other answer (or an error) leaves the database as it was.
//
// Parameters are read through the typed readers below: a parameter of the
// wrong type is answered {"result":2,"errorCode":11,"message":"..."} naming it.
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace localserver {

class Database;

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// The reply members of a call that succeeded, and of one that failed with the code.
nlohmann::ordered_json OkReply();
nlohmann::ordered_json FailReply(int errorCode);

// A parameter present with a value of the wrong type (or out of its range).
class ParameterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Typed reads of a call's parameters: none (or the fallback) when absent or
// null; a ParameterError when present with another type.
const std::string* ParameterText(const nlohmann::ordered_json& parameters, const char* name);
std::optional<std::string> TextParameter(const nlohmann::ordered_json& parameters, const char* name);
// A JSON integer within [minimum, maximum].
std::optional<int64_t> IntegerParameter(const nlohmann::ordered_json& parameters, const char* name,
                                        int64_t minimum = INT32_MIN, int64_t maximum = INT32_MAX);
// A whole number written as decimal text ("12", "-3"); none when absent, empty or not such a text.
std::optional<int64_t> DecimalTextParameter(const nlohmann::ordered_json& parameters, const char* name);
// A finite JSON number.
std::optional<double> NumberParameter(const nlohmann::ordered_json& parameters, const char* name);
bool FlagParameter(const nlohmann::ordered_json& parameters, const char* name, bool fallback);

class CallRouter {
public:
    // The handler of one call: the parameters in, the reply members out
    // ("result" and "errorCode" included).
    using Handler = std::function<nlohmann::ordered_json(const nlohmann::ordered_json& parameters)>;

    // Without a database the calls run without a transaction.
    explicit CallRouter(std::string secret, Database* database = nullptr);

    // A call with its raw form body; the path with or without its leading slashes.
    Reply HandleCall(const std::string& path, const std::string& formBody) const;
    void Register(const std::string& path, Handler handler);
    // The registered call's successful replies go through `extension` too
    // (in the same transaction); nothing for a path not registered.
    void Extend(const std::string& path, std::function<void(nlohmann::ordered_json& reply)> extension);

    static std::string Failure(int result, int errorCode);

private:
    Reply Run(const Handler& handler, const std::string& path, const nlohmann::ordered_json& parameters) const;

    std::string secret_;
    Database* database_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace localserver
