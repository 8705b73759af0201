#pragma once
// The protocol side of the local server, without sockets: a call is a POST to
// index.php/<path> whose form carries "data" (the JSON parameters) and "data2"
// (the MD5 of data followed by the signing secret). The signature is checked
// in constant time over the data exactly as received; then the call's handler
// answers a JSON reply that always has "result" and "errorCode".
#include <functional>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace localserver {

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
};

// The reply members of a call that succeeded, and of one that failed with the code.
nlohmann::ordered_json OkReply();
nlohmann::ordered_json FailReply(int errorCode);
// The text member `name` of a call's parameters; null when it is absent or not a text.
const std::string* ParameterText(const nlohmann::ordered_json& parameters, const char* name);

class CallRouter {
public:
    // The handler of one call: the parameters in, the reply members out
    // ("result" and "errorCode" included).
    using Handler = std::function<nlohmann::ordered_json(const nlohmann::ordered_json& parameters)>;

    explicit CallRouter(std::string secret);

    // A call with its raw form body; the path with or without its leading slashes.
    Reply HandleCall(const std::string& path, const std::string& formBody) const;
    void Register(const std::string& path, Handler handler);

    static std::string Failure(int result, int errorCode);

private:
    std::string secret_;
    std::map<std::string, Handler> handlers_;
};

}  // namespace localserver
