#pragma once
// Faults the local server injects on request, for the client's tests: drop the
// connection, delay the reply, reply with a chosen result and error code,
// reply with a body that is not JSON, or reply with an HTTP error status. Each
// fault applies to a number of requests (to every request, or to one path),
// then switches itself off. Safe to use from the server's worker threads.
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace localserver {

enum class FaultKind { Drop, Delay, Reply, NonJson, Status };

struct Fault {
    FaultKind kind = FaultKind::Drop;
    int times = 1;     // requests it applies to; -1 for every request until cleared
    std::string path;  // only requests to this path ("echo", "storage/x.json"); empty for all
    int delayMs = 0;   // Delay
    int result = 2;    // Reply
    int errorCode = 0; // Reply
    std::string members;  // Reply: a JSON object whose members the reply carries too ("" for none)
    int status = 500;  // Status

    // From the control form: kind=drop|delay|reply|nonjson|status, times, path,
    // ms, result, errorCode, members, status. Null (with the reason) when malformed.
    static std::optional<Fault> FromForm(const platform::FormFields& form, std::string* error);
};

class FaultSwitches {
public:
    void Add(Fault fault);
    void Clear();
    // The faults that apply to one request to `path`, in the order they were
    // added; each is counted as used once.
    std::vector<Fault> Take(const std::string& path);
    size_t active() const;

private:
    mutable std::mutex mutex_;
    std::vector<Fault> faults_;
};

// The path a request is known by: without its leading slashes, so that
// "User/Login" and "/User/Login" are one call.
std::string NormalizePath(const std::string& path);

}  // namespace localserver
