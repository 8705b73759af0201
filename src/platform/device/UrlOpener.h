#pragma once
// Opens a web address in the device's browser or store (the store page of the
// force-update and rating prompts). One per engine
// (Engine::Service<UrlOpener>()). This machine has no device to hand it to,
// so it logs "#URL# would open <address>". Every address asked for is
// recorded, for tests. An address that is not one (no scheme, control
// characters, a leading "-") is refused and logged.
//
//   platform::UrlOpener::Current().Open(settings.URL_GOOGLE_PLAY);
#include <string>
#include <vector>

namespace platform {

class UrlOpener {
public:
    static UrlOpener& Current();

    // False when the address is refused.
    bool Open(const std::string& url);
    const std::vector<std::string>& opened() const { return opened_; }

    // A scheme ("https:", "market:", "mailto:") and no control characters, blanks or leading "-".
    static bool IsOpenable(const std::string& url);

private:
    std::vector<std::string> opened_;
};

}  // namespace platform
