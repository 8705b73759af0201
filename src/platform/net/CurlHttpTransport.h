#pragma once
// HTTP through libcurl's multi interface: Send only hands the request to curl,
// Poll (once a frame, on the main thread) moves every transfer on without
// waiting and completes the finished ones. Each request carries its own
// time-out; running out of it is a transport failure.
#include <map>
#include <memory>

#include "platform/net/HttpTransport.h"

namespace platform {

class CurlHttpTransport : public IHttpTransport {
public:
    CurlHttpTransport();
    ~CurlHttpTransport() override;
    CurlHttpTransport(const CurlHttpTransport&) = delete;
    CurlHttpTransport& operator=(const CurlHttpTransport&) = delete;

    std::shared_ptr<HttpOperation> Send(HttpRequest request) override;
    void Cancel(const std::shared_ptr<HttpOperation>& operation) override;
    void Poll() override;

    size_t inFlight() const { return transfers_.size(); }
    // Blocks until a transfer has something to do or the wait ends, whichever
    // comes first (for a loop that has nothing else to do between frames).
    void WaitForActivity(int milliseconds);
    // Blocks until one of the transfers in flight has completed (as Poll
    // completes it) or the wait ends; whether one did. For a loop that steps
    // a fixed frame time and would spend none of it waiting on the wire.
    bool WaitForReply(int milliseconds);

private:
    struct Transfer;
    void Finish(void* easy, int curlCode);

    void* multi_ = nullptr;
    std::map<void*, std::unique_ptr<Transfer>> transfers_;  // by easy handle
};

}  // namespace platform
