#pragma once
// A transport for unit tests: it records every request and answers them, in the
// order they were sent, with the outcomes queued by the test, at the next Poll
// (so a reply arrives in the frame after the request at the earliest). A
// request with no outcome queued stays in flight, as with a server that has not
// answered yet.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpTransport.h"

namespace platform {

class ScriptedHttpTransport : public IHttpTransport {
public:
    void QueueReply(long status, std::string body);
    void QueueTransportFailure(std::string error = "Couldn't connect to server");
    void QueueResponse(HttpResponse response);

    std::shared_ptr<HttpOperation> Send(HttpRequest request) override;
    void Cancel(const std::shared_ptr<HttpOperation>& operation) override;
    void Poll() override;

    // Every request sent, in order (cancelled ones included).
    const std::vector<HttpRequest>& sent() const { return sent_; }
    size_t inFlight() const { return inFlight_.size(); }
    size_t queuedOutcomes() const { return outcomes_.size(); }
    int cancelledCount() const { return cancelled_; }
    int pollCount() const { return polls_; }

private:
    std::vector<HttpRequest> sent_;
    std::deque<std::shared_ptr<HttpOperation>> inFlight_;
    std::deque<HttpResponse> outcomes_;
    int cancelled_ = 0;
    int polls_ = 0;
};

}  // namespace platform
