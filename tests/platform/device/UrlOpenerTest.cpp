/*
 * Checks which addresses may be opened and where they go. Open first applies the IsOpenable rule,
 * then hands the address to the handler if one is set, or else only logs it and reports success.
 * Addresses that passed the rule are remembered in opened().
 */
#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/core/Log.h"

using platform::UrlOpener;

TEST(UrlOpenerTest, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    for (const Case& c : {Case{"https://example.org/page?id=1", true}, Case{"market://details?id=orchard.idle.farm", true},
                          Case{"mailto:support@example.org", true}, Case{"", false}, Case{"example.org", false},
                          Case{"-e https://example.org", false}, Case{"https://exa mple.org", false},
                          Case{"https://example.org/\nrm", false}, Case{"1http://x", false}, Case{"https:", false},
                          Case{":foo", false}})
        EXPECT_EQ(UrlOpener::IsOpenable(c.url), c.openable) << c.url;
}

TEST(UrlOpenerTest, WithoutADeviceItLogsTheAddressAndTheDevicesOpenerGetsItOtherwise) {
    platform::Engine engine(testsupport::ContentRoot());
    platform::CapturingLogSink log;
    UrlOpener& opener = UrlOpener::Current();
    EXPECT_TRUE(opener.Open("https://example.org/store"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#URL# would open https://example.org/store"));
    EXPECT_FALSE(opener.Open("not an address"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#URL# refused to open 'not an address'"));

    std::vector<std::string> handed;
    bool answer = true;
    opener.SetHandler([&](const std::string& url) {
        handed.push_back(url);
        return answer;
    });
    EXPECT_TRUE(opener.Open("market://details?id=x"));
    answer = false;
    EXPECT_FALSE(opener.Open("https://example.org/down"));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "#URL# could not open https://example.org/down"));
    EXPECT_EQ(handed, (std::vector<std::string>{"market://details?id=x", "https://example.org/down"}));
    // The first address was accepted before a handler existed, and the last is listed although the
    // handler answered false. The refused text is in neither list.
    EXPECT_EQ(opener.opened(), (std::vector<std::string>{"https://example.org/store", "market://details?id=x",
                                                         "https://example.org/down"}));
}
