#include "platform/device/UrlOpener.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

TEST(UrlOpenerTest, OnlyAddressesWithASchemeAndNothingAProgramCouldReadAsAnOptionAreOpened) {
    platform::Engine engine;
    platform::CapturingLogSink log;
    struct Case {
        std::string url;
        bool opens;
    };
    for (const Case& c : std::vector<Case>{{"market://details?id=orchard.idle.farm", true},
                                           {"https://play.example/orchard", true},
                                           {"mailto:help@example.org?subject=Hi%20there", true},
                                           {"", false},
                                           {"-o/etc/passwd", false},
                                           {"no scheme here", false},
                                           {"play.example/orchard", false},
                                           {"https://a.example/\nrm", false},
                                           {"1http://a.example", false},
                                           {"https:", false}}) {
        EXPECT_EQ(platform::UrlOpener::Current().Open(c.url), c.opens) << c.url;
    }
    EXPECT_EQ(platform::UrlOpener::Current().opened(),
              (std::vector<std::string>{"market://details?id=orchard.idle.farm", "https://play.example/orchard",
                                        "mailto:help@example.org?subject=Hi%20there"}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "#URL# would open https://play.example/orchard"));
    EXPECT_EQ(log.Lines(platform::LogLevel::Error).size(), 7u);
}

}  // namespace
