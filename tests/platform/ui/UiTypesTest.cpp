/*
 * Checks colours against their hex text in both directions, including text that must be refused.
 */
#include "platform/ui/UiTypes.h"

#include "UiFixture.h"

using namespace platform;

TEST(ColorTest, HexTextParsesAndPrints) {
    struct Case {
        const char* text;
        bool ok;
        Color color;
    } cases[] = {
        {"#FF0000", true, {1, 0, 0, 1}},
        {"#53616FFF", true, {0x53 / 255.0f, 0x61 / 255.0f, 0x6F / 255.0f, 1}},
        {"#00000080", true, {0, 0, 0, 0x80 / 255.0f}},
        {"FF0000", false, {}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
    };
    for (const auto& c : cases) {
        // The parsed colour is compared only after a success.
        Color out;
        EXPECT_EQ(Color::FromHex(c.text, out), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(out, c.color) << c.text;
        }
    }
    // 0.5 x 255 = 127.5, which must round up to 128, hex 80.
    EXPECT_EQ((Color{1, 0.5f, 0, 1}).ToHex(), "#FF8000FF");
}
