/*
 * Downloads texts by GET in a routine, trying again after transport errors. DownloadText narrows
 * DownloadReply to the body, and both end in Download. inFlight_ holds the requests still awaited,
 * so that StopEngine can cancel them.
 */
#include "server/engine/GenericDownloader.h"

#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Misuse.h"
#include "server/CoreServerSettings.h"

namespace server {

void GenericDownloader::Inject(kernel::DiContainer& container) {
    transport = container.TryResolve<platform::IHttpTransport>();
    if (auto settings = container.TryResolve<CoreServerSettings>()) timeoutSeconds = settings->requestTimeoutSeconds();
}

void GenericDownloader::StopEngine() {
    // Routines stop first, so that none wakes from a cancelled request and sends the next try.
    StopAllRoutines();
    CancelInFlight();
}

void GenericDownloader::CancelInFlight() {
    // The list is taken over before cancelling, so a change to inFlight_ meanwhile cannot disturb
    // the loop.
    auto inFlight = std::move(inFlight_);
    inFlight_.clear();
    if (transport)
        for (auto& op : inFlight) transport->Cancel(op);
}

void GenericDownloader::DownloadText(const std::string& url, int retries, float seconds, OkAction onOk,
                                     FailAction onFail) {
    ReplyAction onReply;
    if (onOk) onReply = [onOk = std::move(onOk)](long, const std::string& text) { onOk(text); };
    DownloadReply(url, retries, seconds, std::move(onReply), std::move(onFail));
}

// The seconds argument is ignored; timeoutSeconds goes with each request instead.
void GenericDownloader::DownloadReply(const std::string& url, int retries, float /*seconds*/, ReplyAction onReply,
                                      FailAction onFail) {
    if (!transport) return platform::Misuse("GenericDownloader: inject the HTTP transport before downloading");
    StartRoutine(Download(url, retries, std::move(onReply), std::move(onFail)));
}

// retries counts all tries, the first included: 3 means up to three requests, with onFail after
// the third. At 0 or below neither callback runs. The arguments are held by value, as the routine
// outlives the call that started it.
platform::Routine GenericDownloader::Download(std::string url, int retries, ReplyAction onReply, FailAction onFail) {
    while (retries > 0) {
        auto op = transport->Send(platform::HttpRequest::Get(url, timeoutSeconds));
        inFlight_.push_back(op);
        // Named, not a temporary of the co_await expression (see the call engine).
        platform::WaitUntilAwaiter replied = platform::WaitUntil([op] { return op->isDone(); });
        co_await replied;
        std::erase(inFlight_, op);

        const platform::HttpResponse& response = op->response();
        // Any HTTP status counts as a reply, so a 404 reaches onReply and is not tried again.
        if (!response.transportError) {
            if (onReply) onReply(response.status, response.body);
            co_return;
        }
        platform::Log::Error("ERROR DOWNLOADING " + url + " Pending retries: " + std::to_string(retries));
        if (retries == 1 && onFail) onFail(static_cast<int>(response.status));
        --retries;
    }
}

}  // namespace server
