/*
 * Checks an address, records it, then passes it to the installed handler, or only logs it when
 * there is none. A refused address reaches neither the record nor the handler. The stock handler
 * starts a child process per address and returns without waiting for it, so its true means the
 * process started, not that a page opened.
 */
#include "platform/device/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

extern char** environ;

namespace platform {

UrlOpener& UrlOpener::Current() { return Engine::Current().Service<UrlOpener>(); }

bool UrlOpener::IsOpenable(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    for (unsigned char c : url)
        if (std::iscntrl(c) || c == ' ') return false;
    // The text before the first colon must be a letter followed by letters, digits, "+", "-" or
    // ".", and something must follow the colon. "mailto:a" has its colon at 6 and size 8, so 7 < 8
    // passes; "https:" gives 6 < 6 and is refused.
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return colon + 1 < url.size();
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsOpenable(url)) {
        Log::Error("#URL# refused to open '" + url + "': not a web address");
        return false;
    }
    // Recorded before the handler runs, so an address the handler fails on is still listed.
    opened_.push_back(url);
    if (!handler_) {
        Log::Info("#URL# would open " + url);
        return true;
    }
    if (handler_(url)) return true;
    Log::Error("#URL# could not open " + url);
    return false;
}

UrlOpener::Handler UrlOpener::XdgOpen() {
    // The children still running, reaped at the next open and when the opener goes.
    struct Children {
        std::vector<pid_t> pids;
        void Reap() {
            // With WNOHANG, waitpid returns 0 while the child still runs, so that pid stays; a
            // reaped child or an error drops it from the list.
            std::erase_if(pids, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
        }
        ~Children() { Reap(); }
    };
    // Copies of the returned std::function share this one list, which goes when the last copy
    // does.
    auto children = std::make_shared<Children>();
    return [children](const std::string& url) {
        children->Reap();
        std::string program = "xdg-open";
        std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t pid = 0;
        // posix_spawnp returns the error number itself, hence strerror on the result rather than
        // on errno.
        const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
        if (error != 0) {
            Log::Error("#URL# xdg-open did not start: " + std::string(std::strerror(error)));
            return false;
        }
        children->pids.push_back(pid);
        Log::Info("#URL# opening " + url);
        return true;
    };
}

}  // namespace platform
