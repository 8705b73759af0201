#pragma once
// Fetches a text file by URL with a plain GET, retrying transport failures: a
// scene component whose downloads are its own frame routines, so several may
// run at once and stopping the component stops them all.
//
//   downloader->DownloadText(bucket + bundleName, 3, 0,
//       [](const std::string& text) { ... },   // any HTTP status is a reply
//       [](int status) { ... });               // after the last transport failure
//
// Each transport failure logs "ERROR DOWNLOADING <url> Pending retries: <n>";
// there is no pause between tries. Requests take the server settings' time-out
// when the container holds those settings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kernel/di/DiContainer.h"
#include "platform/net/HttpTransport.h"
#include "platform/scene/Component.h"

namespace server {

class IGenericDownloader {
public:
    using OkAction = std::function<void(const std::string& text)>;
    using FailAction = std::function<void(int status)>;
    using ReplyAction = std::function<void(long status, const std::string& text)>;

    virtual ~IGenericDownloader() = default;
    virtual void InitEngine() = 0;
    virtual void StopEngine() = 0;
    // Starts the download and returns at once. `retries` is the number of tries
    // (none at all when 0 or less); `seconds` is not used. Either action may be empty.
    virtual void DownloadText(const std::string& url, int retries, float seconds, OkAction onOk,
                              FailAction onFail) = 0;
    // As DownloadText, with the reply's HTTP status beside its text.
    virtual void DownloadReply(const std::string& url, int retries, float seconds, ReplyAction onReply,
                               FailAction onFail) = 0;
};

class GenericDownloader : public platform::Component, public IGenericDownloader, public kernel::IInjectable {
public:
    std::shared_ptr<platform::IHttpTransport> transport;
    double timeoutSeconds = 30;

    void Inject(kernel::DiContainer& container) override;
    void OnDestroy() override { CancelInFlight(); }

    void InitEngine() override {}
    // Every download ends where it is; no action runs.
    void StopEngine() override;
    void DownloadText(const std::string& url, int retries, float seconds, OkAction onOk, FailAction onFail) override;
    void DownloadReply(const std::string& url, int retries, float seconds, ReplyAction onReply,
                       FailAction onFail) override;

private:
    platform::Routine Download(std::string url, int retries, ReplyAction onReply, FailAction onFail);
    void CancelInFlight();

    std::vector<std::shared_ptr<platform::HttpOperation>> inFlight_;
};

}  // namespace server
