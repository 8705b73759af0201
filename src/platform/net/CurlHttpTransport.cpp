/*
 * Runs HTTP requests side by side on one libcurl multi handle. Send sets up an easy handle and
 * files a Transfer under it in transfers_. Poll lets curl move the bytes and passes each finished
 * handle to Finish, which builds the HttpResponse and completes the operation. A Transfer owns the
 * buffers its easy handle points to, so the two are released together, in Finish, Cancel or the
 * destructor.
 */
#include "platform/net/CurlHttpTransport.h"

#include <chrono>

#include <curl/curl.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "platform/core/Log.h"

namespace platform {

// Held by unique_ptr, so its address stays put while curl keeps raw pointers into it.
struct CurlHttpTransport::Transfer {
    std::shared_ptr<HttpOperation> op;
    std::string postBody;  // kept alive for curl while the transfer runs
    std::string received;
    // curl uses this list without copying it, so it is freed only after the easy handle is gone.
    // It stays null for a GET, which curl_slist_free_all accepts.
    curl_slist* headers = nullptr;
};

namespace {

// curl calls this for each piece of the body as it arrives. Returning any other count than it
// passed in would make curl abort the transfer with a write error.
size_t Collect(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

// If the start fails, the exception leaves the flag unset, so the next transport constructed tries
// again.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw std::runtime_error("libcurl failed to start");
    });
}

}  // namespace

CurlHttpTransport::CurlHttpTransport() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("libcurl: no multi handle");
}

CurlHttpTransport::~CurlHttpTransport() {
    auto* multi = static_cast<CURLM*>(multi_);
    // Operations still in flight are not completed here; their holders keep seeing isDone() false.
    // Each easy handle has to leave the multi handle before its cleanup, and the multi handle goes
    // last.
    for (auto& [easy, transfer] : transfers_) {
        curl_multi_remove_handle(multi, static_cast<CURL*>(easy));
        curl_easy_cleanup(static_cast<CURL*>(easy));
        curl_slist_free_all(transfer->headers);
    }
    transfers_.clear();
    curl_multi_cleanup(multi);
}

std::shared_ptr<HttpOperation> CurlHttpTransport::Send(HttpRequest request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->op = std::make_shared<HttpOperation>(std::move(request));
    // Refers to the request inside the operation, since the parameter has been moved from.
    const HttpRequest& r = transfer->op->request();
    CURL* easy = curl_easy_init();
    // The operation comes back already done in this case and never enters transfers_.
    if (!easy) {
        HttpResponse failed;
        failed.transportError = true;
        failed.error = "libcurl: no easy handle";
        transfer->op->Complete(std::move(failed));
        return transfer->op;
    }
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    // Keeps curl from using signals for its time-outs, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl reads 0 as no time limit, so zero or negative seconds are raised to 0.001, giving 1 ms;
    // 30 seconds give 30000.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max(0.001, r.timeoutSeconds) * 1000.0));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->received);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (r.method == HttpMethod::Post) {
        transfer->postBody = EncodeForm(r.form);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // curl keeps this pointer and makes no copy, hence postBody in the Transfer and not a
        // local string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
        // No "Expect: 100-continue" round trip for larger bodies.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    // Copied before the move below, which leaves the local transfer null.
    auto op = transfer->op;
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    transfers_[easy] = std::move(transfer);
    return op;
}

// The map is keyed by easy handle, so the operation is searched for one by one. One that has
// already finished is no longer in the map, and the call does nothing.
void CurlHttpTransport::Cancel(const std::shared_ptr<HttpOperation>& operation) {
    for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
        if (it->second->op != operation) continue;
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(it->first));
        curl_easy_cleanup(static_cast<CURL*>(it->first));
        curl_slist_free_all(it->second->headers);
        transfers_.erase(it);
        return;
    }
}

void CurlHttpTransport::Poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    if (CURLMcode mc = curl_multi_perform(multi, &running); mc != CURLM_OK)
        Log::Error(std::string("HTTP: curl_multi_perform failed: ") + curl_multi_strerror(mc));
    int queued = 0;
    // The message belongs to curl and dies with the handle Finish releases, so its two values are
    // read out as arguments first.
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued))
        if (msg->msg == CURLMSG_DONE) Finish(msg->easy_handle, msg->data.result);
}

void CurlHttpTransport::Finish(void* handle, int curlCode) {
    auto* easy = static_cast<CURL*>(handle);
    auto it = transfers_.find(easy);
    if (it == transfers_.end()) return;
    // Taken out of the map but kept alive to the end of the method, because the handle still
    // points into it until cleanup.
    std::unique_ptr<Transfer> transfer = std::move(it->second);
    transfers_.erase(it);

    HttpResponse response;
    long status = 0;
    // Must be read before the handle is cleaned up. A transfer cut off in mid-body can have a
    // status such as 200 and part of the body together with transportError.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = status;
    response.body = std::move(transfer->received);  // what came before a failure, if anything
    if (curlCode != CURLE_OK) {
        response.transportError = true;
        response.error = curl_easy_strerror(static_cast<CURLcode>(curlCode));
    }
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    curl_slist_free_all(transfer->headers);
    transfer->op->Complete(std::move(response));
}

// Moves no transfer itself, so a Poll has to follow. With nothing in flight it returns at once and
// does not sleep out the time.
void CurlHttpTransport::WaitForActivity(int milliseconds) {
    if (transfers_.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, milliseconds, nullptr);
}

// Tells a completion by the count: with 3 in flight, a Poll that finishes two leaves 1, and 1 < 3
// returns true. Since Poll comes before the time check, a wait of 0 ms still polls once.
bool CurlHttpTransport::WaitForReply(int milliseconds) {
    const size_t before = transfers_.size();
    if (before == 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        Poll();
        if (transfers_.size() < before) return true;
        // Cut to whole milliseconds, so a remainder under 1 ms counts as time run out.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, static_cast<int>(left.count()), nullptr);
    }
}

}  // namespace platform
