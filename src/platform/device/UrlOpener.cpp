#include "platform/device/UrlOpener.h"

#include <cctype>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform {

UrlOpener& UrlOpener::Current() { return Engine::Current().Service<UrlOpener>(); }

bool UrlOpener::IsOpenable(const std::string& url) {
    if (url.empty() || url.front() == '-') return false;
    for (unsigned char c : url)
        if (std::iscntrl(c) || c == ' ') return false;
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
    opened_.push_back(url);
    Log::Info("#URL# would open " + url);
    return true;
}

}  // namespace platform
