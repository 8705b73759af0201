/*
 * Answers requests without a network by pairing two queues: Send fills inFlight_, the Queue
 * methods fill outcomes_, and Poll matches them front to front. An outcome isn't tied to a
 * request, so after a Cancel it goes to the next request in line.
 */
#include "platform/net/ScriptedHttpTransport.h"

#include <algorithm>

namespace platform {

void ScriptedHttpTransport::QueueReply(long status, std::string body) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    outcomes_.push_back(std::move(r));
}

void ScriptedHttpTransport::QueueTransportFailure(std::string error) {
    HttpResponse r;
    r.transportError = true;
    r.error = std::move(error);
    outcomes_.push_back(std::move(r));
}

void ScriptedHttpTransport::QueueResponse(HttpResponse response) { outcomes_.push_back(std::move(response)); }

std::shared_ptr<HttpOperation> ScriptedHttpTransport::Send(HttpRequest request) {
    // Copied here before the request is moved into its operation.
    sent_.push_back(request);
    auto op = std::make_shared<HttpOperation>(std::move(request));
    inFlight_.push_back(op);
    return op;
}

void ScriptedHttpTransport::Cancel(const std::shared_ptr<HttpOperation>& operation) {
    auto it = std::find(inFlight_.begin(), inFlight_.end(), operation);
    // A request already answered or unknown is not counted as cancelled.
    if (it == inFlight_.end()) return;
    inFlight_.erase(it);
    ++cancelled_;
}

void ScriptedHttpTransport::Poll() {
    ++polls_;
    // Only the requests already in flight: one sent while completing waits for the next poll.
    size_t n = std::min(inFlight_.size(), outcomes_.size());
    // With 3 in flight and 2 outcomes, two complete and the third stays.
    for (size_t i = 0; i < n; ++i) {
        auto op = inFlight_.front();
        inFlight_.pop_front();
        auto outcome = std::move(outcomes_.front());
        outcomes_.pop_front();
        op->Complete(std::move(outcome));
    }
}

}  // namespace platform
