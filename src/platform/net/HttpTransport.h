#pragma once
// HTTP as the game uses it: a POST of a URL-encoded form or a GET of a text,
// answered on the main thread. A transport starts requests and, when polled
// once a frame, completes them; nothing blocks a frame. A transport failure
// (no connection, a dropped connection, the time-out) is reported apart from
// the HTTP status, and any status with its body is a reply.
//
//   HttpPolling polling(engine, transport);
//   auto op = transport.Send(HttpRequest::Post(url, {{"data", text}, {"data2", sign}}));
//   co_await WaitUntil([op] { return op->isDone(); });
//   if (op->response().transportError) ...
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

using FormFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    FormFields form;  // the POST body, encoded in this order
    double timeoutSeconds = 30;  // no reply within this counts as a transport failure

    static HttpRequest Get(std::string url, double timeoutSeconds = 30);
    static HttpRequest Post(std::string url, FormFields form, double timeoutSeconds = 30);
};

struct HttpResponse {
    bool transportError = false;
    std::string error;  // what failed, when transportError
    long status = 0;    // the HTTP status; 0 when no reply came
    std::string body;
};

// One request in flight; done once the transport has completed it.
class HttpOperation {
public:
    explicit HttpOperation(HttpRequest request) : request_(std::move(request)) {}
    const HttpRequest& request() const { return request_; }
    bool isDone() const { return done_; }
    // Valid once done.
    const HttpResponse& response() const { return response_; }

    // Used by transports, on the main thread. Completing twice is ignored.
    void Complete(HttpResponse response);

private:
    HttpRequest request_;
    HttpResponse response_;
    bool done_ = false;
};

class IHttpTransport {
public:
    virtual ~IHttpTransport() = default;
    // Starts the request; the operation completes in a later Poll.
    virtual std::shared_ptr<HttpOperation> Send(HttpRequest request) = 0;
    // Abandons a request in flight: it never completes.
    virtual void Cancel(const std::shared_ptr<HttpOperation>& operation) = 0;
    // Advances every request in flight and completes the finished ones.
    // Called once a frame (see HttpPolling).
    virtual void Poll() = 0;
};

class Engine;

// Polls a transport once a frame, in the engine's input phase (before the
// components' Update), while alive. The engine and the transport must outlive it.
class HttpPolling {
public:
    HttpPolling(Engine& engine, IHttpTransport& transport);
    ~HttpPolling();
    HttpPolling(const HttpPolling&) = delete;
    HttpPolling& operator=(const HttpPolling&) = delete;

private:
    Engine& engine_;
    int callback_;
};

// application/x-www-form-urlencoded: unreserved characters kept, space as '+',
// every other byte as %XX; fields joined by '&' in their order.
std::string EncodeForm(const FormFields& form);
// The inverse; a malformed escape is kept as written. Fields keep their order.
FormFields DecodeForm(const std::string& body);
// The value of the first field of that name, or null.
const std::string* FindField(const FormFields& form, const std::string& name);

}  // namespace platform
