#pragma once
// Opens a web address in the device's browser or store (the store page of the
// force-update and rating prompts). One per engine
// (Engine::Service<UrlOpener>()). Without a device to hand it to, headless
// and in tests, it logs "#URL# would open <address>"; the window backend
// hands it to the desktop's opener (xdg-open). Every address asked for is
// recorded, for tests. An address that is not one (no scheme, control
// characters, a leading "-") is refused and logged.
//
//   platform::UrlOpener::Current().Open(settings.URL_GOOGLE_PLAY);
#include <functional>
#include <string>
#include <vector>

namespace platform {

class UrlOpener {
public:
    // Hands an address to the device; false when it could not.
    using Handler = std::function<bool(const std::string& url)>;

    static UrlOpener& Current();

    // False when the address is refused or the device could not open it.
    bool Open(const std::string& url);
    // The device's opener; none goes back to logging.
    void SetHandler(Handler handler) { handler_ = std::move(handler); }
    const std::vector<std::string>& opened() const { return opened_; }

    // A scheme ("https:", "market:", "mailto:") and no control characters, blanks or leading "-".
    static bool IsOpenable(const std::string& url);
    // The desktop's opener: runs `xdg-open <url>` without a shell and reaps it later.
    static Handler XdgOpen();

private:
    Handler handler_;
    std::vector<std::string> opened_;
};

}  // namespace platform
